#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/services.h"
#include "platform/sdl/sdl_handles.h"

namespace kq::sdl {

// Font faces by file, pixel size and outline width. Each file is read once and opened from memory at every size
// asked for, so a label growing in a tween does not go back to the disk. A file that will not open is logged once.
class FontLibrary {
public:
    static constexpr const char* kDefaultFont = "fonts/Roboto-Regular.ttf";

    FontLibrary(std::filesystem::path dataDir, Log& log) : dataDir_(std::move(dataDir)), log_(log) {}

    // Null when the file cannot be read or is no font.
    TTF_Font* font(const std::string& path, int pixelSize, int outline = 0);
    void endFrame();

private:
    using Key = std::tuple<std::string, int, int>;
    struct Face {
        FontPtr font;
        std::uint64_t lastFrame = 0;
    };
    const std::vector<char>* bytes(const std::string& path);

    std::filesystem::path dataDir_;
    Log& log_;
    std::map<std::string, std::vector<char>> files_;
    std::set<std::string> failed_;
    std::map<Key, Face> faces_;
    std::uint64_t frame_ = 0;
};

}  // namespace kq::sdl
