// The progress store opened on any bytes as its file (after a marker line, the log beside it, and after another,
// the plan of an interrupted salvage): it never throws or crashes, keeps working from memory if it must, and
// what it is given it gives back.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "fuzz_folder.h"
#include "platform/sqlite_store.h"

namespace {

constexpr std::string_view kLogMarker = "\n--log--\n";
constexpr std::string_view kPlanMarker = "\n--plan--\n";

// What comes after `marker` in `input`, which keeps what is before it; nothing when there is no marker.
std::optional<std::string_view> cutAt(std::string_view& input, std::string_view marker) {
    const auto at = input.find(marker);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view after = input.substr(at + marker.size());
    input = input.substr(0, at);
    return after;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path folder = kqfuzz::scratchFolder() / "store";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string_view> plan = cutAt(input, kPlanMarker);
    const std::optional<std::string_view> wal = cutAt(input, kLogMarker);
    kqfuzz::writeFile(folder / "prefs.db", input);
    if (wal) kqfuzz::writeFile(folder / "prefs.db-wal", *wal);
    if (plan) kqfuzz::writeFile(folder / "prefs.db.aside", *plan);
    kqfuzz::QuietLog log;
    {
        kq::SqliteStore store(folder / "prefs.db", log);
        (void)store.get("Mon1");
        store.set("Mon1", 41);
        store.set("Score1", -7);
        if (store.get("Mon1") != 41 || store.get("Score1") != -7) __builtin_trap();
    }
    return 0;
}
