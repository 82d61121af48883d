/*
 * Keeps a window's place as one line of five integers and reads it back, and takes over the place
 * an older store held. The line writePlace makes is the form readPlace accepts, so a change to one
 * needs the same change in the other. oldPlace only reads the store; forgetOldPlace is a separate
 * step, so a caller can write the file first and drop the old keys after.
 */
#include "app/window_memory.h"

#include <array>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/file_write.h"

namespace kavren::app {

namespace {

// The file holds one short line; anything much longer is not ours.
constexpr std::streamsize kLongestFile = 4096;

}  // namespace

std::optional<kq::sdl::WindowPlace> readPlace(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(static_cast<std::size_t>(kLongestFile) + 1, '\0');
    // Asks for one byte past the limit: a file of 4096 bytes still passes, while a longer one
    // gives a count of 4097 and is refused.
    in.read(text.data(), kLongestFile + 1);
    if (in.gcount() > kLongestFile) return std::nullopt;
    text.resize(static_cast<std::size_t>(in.gcount()));
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() == '#') continue;
        std::array<int, 5> v{};
        const char* at = line.data();
        const char* end = line.data() + line.size();
        for (int& number : v) {
            while (at < end && *at == ' ') ++at;
            // Takes a minus sign, so an x of -1200 reads back. Text that is no number, or one too
            // big for an int, refuses the whole file.
            const auto [next, error] = std::from_chars(at, end, number);
            if (error != std::errc()) return std::nullopt;
            at = next;
        }
        // A sixth number, a trailing space or a carriage return leaves at short of end.
        if (at != end || v[2] <= 0 || v[3] <= 0 || (v[4] != 0 && v[4] != 1)) return std::nullopt;
        return kq::sdl::WindowPlace{v[0], v[1], v[2], v[3], v[4] == 1};
    }
    return std::nullopt;
}

std::string writePlace(const std::filesystem::path& file, const kq::sdl::WindowPlace& p) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return error.message();
    const std::string text = "# Kavren Quiz's window when it last closed: x y width height fullscreen\n" +
                             std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.width) + " " +
                             std::to_string(p.height) + " " + (p.fullscreen ? "1" : "0") + "\n";
    return kq::writeWholeFile(file, text);
}

std::optional<kq::sdl::WindowPlace> oldPlace(kq::SqliteStore& store) {
    kq::sdl::WindowPlace p;
    p.width = store.get(oldWindowKeys::Width);
    p.height = store.get(oldWindowKeys::Height);
    // An absent key reads 0, which is a valid x or y but never a usable size, so the size alone
    // tells whether a place was stored.
    if (p.width <= 0 || p.height <= 0) return std::nullopt;
    p.x = store.get(oldWindowKeys::X);
    p.y = store.get(oldWindowKeys::Y);
    p.fullscreen = store.get(oldWindowKeys::Fullscreen) == 1;
    return p;
}

void forgetOldPlace(kq::SqliteStore& store) {
    for (const char* key : {oldWindowKeys::X, oldWindowKeys::Y, oldWindowKeys::Width, oldWindowKeys::Height,
                            oldWindowKeys::Fullscreen}) {
        store.remove(key);
    }
}

}  // namespace kavren::app
