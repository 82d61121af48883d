#include "platform/picture_header.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/file_bytes.h"

namespace kq {

namespace {

// Parts of a header looked at before the pixels must have turned up: real files have a handful.
constexpr int kMostParts = 1024;

std::uint32_t big32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}
std::uint32_t big16(const unsigned char* p) { return static_cast<std::uint32_t>(p[0]) << 8 | p[1]; }

// The PNG's chunks up to its first image data: the header's size, whether a see-through colour is named, and
// that every chunk's length stays inside the file.
void walkPng(const FileBytes& file, PictureHeader& head, std::uint32_t& w, std::uint32_t& h) {
    std::array<unsigned char, 26> b{};
    if (!file.read(0, b.data(), b.size()) || big32(&b[8]) != 13 || std::string_view(reinterpret_cast<char*>(&b[12]), 4) != "IHDR") {
        head.error = "a PNG without its header";
        return;
    }
    w = big32(&b[16]);
    h = big32(&b[20]);
    // Grey and RGB without alpha may still name a see-through colour (a tRNS chunk); palettes often do.
    head.mayBeClear = b[25] != 0 && b[25] != 2;
    std::uint64_t at = 8;
    for (int part = 0; part < kMostParts; ++part) {
        if (!file.read(at, b.data(), 8)) break;
        const std::uint64_t length = big32(&b[0]);
        const std::string_view type(reinterpret_cast<char*>(&b[4]), 4);
        if (length > 0x7FFFFFFFu || at + 12 + length > file.size()) {
            head.error = "a PNG whose " + std::string(type) + " chunk claims " + std::to_string(length) +
                         " bytes, more than the file holds";
            return;
        }
        if (type == "IDAT") return;
        if (type == "IEND") break;
        if (type == "tRNS") head.mayBeClear = true;
        at += 12 + length;
    }
    head.error = "a PNG without pixels before its end";
}

// The JPEG's segments up to its frame header (SOF), which holds the size; each segment's length inside the file.
void walkJpeg(const FileBytes& file, PictureHeader& head, std::uint32_t& w, std::uint32_t& h) {
    std::uint64_t at = 2;
    std::array<unsigned char, 9> b{};
    for (int part = 0; part < kMostParts; ++part) {
        if (!file.read(at, b.data(), 2) || b[0] != 0xFF) break;
        const unsigned marker = b[1];
        if (marker == 0xFF) {  // fill bytes before a marker
            at += 1;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) break;  // the end, or the pixels, before any size
        if (!file.read(at + 2, b.data(), 2)) break;
        const std::uint64_t length = big16(b.data());
        if (length < 2 || at + 2 + length > file.size()) {
            head.error = "a JPEG whose header runs past the end of the file";
            return;
        }
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 8 || !file.read(at + 4, b.data(), 5)) break;
            h = big16(&b[1]);
            w = big16(&b[3]);
            return;
        }
        at += 2 + length;
    }
    head.error = "a JPEG without its size";
}

}  // namespace

PictureHeader readPictureHeader(const std::filesystem::path& file) {
    PictureHeader head;
    const FileBytes bytes(file);
    if (!bytes.open()) {
        head.error = "cannot open the file";
        return head;
    }
    std::array<unsigned char, 8> start{};
    constexpr std::array<unsigned char, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::uint32_t w = 0;
    std::uint32_t h = 0;
    if (bytes.read(0, start.data(), 8) && start == kPngSignature) {
        walkPng(bytes, head, w, h);
    } else if (bytes.read(0, start.data(), 3) && start[0] == 0xFF && start[1] == 0xD8 && start[2] == 0xFF) {
        head.jpeg = true;
        walkJpeg(bytes, head, w, h);
    } else {
        head.error = "not a PNG or JPEG picture";
    }
    if (!head.error.empty()) return head;
    constexpr auto kMost = static_cast<std::uint32_t>(kMostPictureSide);
    if (w == 0 || h == 0) {
        head.error = "the picture is empty";
    } else if (w > kMost || h > kMost) {
        head.error = "the picture claims " + std::to_string(w) + "x" + std::to_string(h) + " pixels, more than " +
                     std::to_string(kMost) + " on a side";
    } else {
        head.w = static_cast<int>(w);
        head.h = static_cast<int>(h);
    }
    return head;
}

}  // namespace kq
