#pragma once

#include <filesystem>
#include <string>

namespace kq {

// The most a picture may measure on a side. Decoded, one takes at most 4096 × 4096 × 4 bytes (64 MiB).
inline constexpr int kMostPictureSide = 4096;

// What a picture file's header says, read before any pixel is decoded: a PNG or a JPEG (told by its first bytes,
// not its name) and its size. The header is walked as far as the pixels, each part checked to lie inside the file,
// so a small file that claims to be huge, or claims a part longer than itself, costs nothing but the refusal.
struct PictureHeader {
    int w = 0;
    int h = 0;
    bool jpeg = false;
    bool mayBeClear = false;  // the file may hold see-through pixels (only decoding tells whether it does)
    std::string error;        // why the file is no picture the game will draw; empty when it may be one
};
PictureHeader readPictureHeader(const std::filesystem::path& file);

}  // namespace kq
