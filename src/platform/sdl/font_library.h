#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/services.h"
#include "platform/sdl/sdl_handles.h"

namespace kq::sdl {

// Font faces by file. Each file is read once and opened from memory, once: asked for at another
// pixel size, the same face is set to it. A face of its own for every size would hold its own copies of the
// font's tables and its own glyph cache, and a label that shrinks to fit tries several sizes. A file that will
// not open is logged once.
class FontLibrary {
public:
    static constexpr const char* kDefaultFont = "fonts/Roboto-Regular.ttf";

    FontLibrary(std::filesystem::path dataDir, Log& log) : dataDir_(std::move(dataDir)), log_(log) {}

    // Null when the file cannot be read or is no font. The face is at `pixelSize` until the next call for the same
    // file.
    TTF_Font* font(const std::string& path, int pixelSize);
    void endFrame();

private:
    struct Face {
        FontPtr font;
        int pixelSize = 0;  // 0 after a size that could not be set
        std::uint64_t lastFrame = 0;
    };
    const std::vector<char>* bytes(const std::string& path);

    std::filesystem::path dataDir_;
    Log& log_;
    std::map<std::string, std::vector<char>> files_;
    std::set<std::string> failed_;
    std::map<std::string, Face> faces_;
    std::uint64_t frame_ = 0;
};

}  // namespace kq::sdl
