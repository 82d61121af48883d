// The progress store opened on any bytes as its file (and, after a marker line, as the log beside it): it
// never throws or crashes, keeps working from memory if it must, and what it is given it gives back.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "fuzz_folder.h"
#include "platform/sqlite_store.h"

namespace {

constexpr std::string_view kLogMarker = "\n--log--\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path folder = kqfuzz::scratchFolder() / "store";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto marker = input.find(kLogMarker);
    kqfuzz::writeFile(folder / "prefs.db", input.substr(0, marker));
    if (marker != std::string_view::npos) {
        kqfuzz::writeFile(folder / "prefs.db-wal", input.substr(marker + kLogMarker.size()));
    }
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
