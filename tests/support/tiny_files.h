#pragma once

#include <cstdint>
#include <string>

// The smallest files a load takes for a sound and a picture: headers that say what the game needs to know, and
// next to nothing after them. Enough for the loader, which reads headers alone; not meant to be decoded.
namespace kqtest {

inline std::string littleEndian(std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
}

// A WAV of `frames` frames of 16-bit mono silence at `rate` (the samples themselves written out).
inline std::string tinyWav(std::uint32_t rate = 44100, std::uint32_t frames = 100, std::uint16_t channels = 1,
                           std::uint16_t bits = 16) {
    const std::uint32_t block = channels * bits / 8u;
    const std::uint32_t bytes = frames * block;
    return "RIFF" + littleEndian(36 + bytes, 4) + "WAVEfmt " + littleEndian(16, 4) + littleEndian(1, 2) +
           littleEndian(channels, 2) + littleEndian(rate, 4) + littleEndian(rate * block, 4) + littleEndian(block, 2) +
           littleEndian(bits, 2) + "data" + littleEndian(bytes, 4) + std::string(bytes, '\0');
}

// A PNG header claiming w × h RGBA pixels, one empty chunk of image data and the end (checksums left at 0).
inline std::string tinyPng(std::uint32_t w = 4, std::uint32_t h = 4) {
    auto big = [](std::uint32_t v) {
        std::string out;
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
        return out;
    };
    const std::string crc(4, '\0');
    return std::string("\x89PNG\r\n\x1A\n", 8) + big(13) + "IHDR" + big(w) + big(h) + std::string("\x08\x06\x00\x00\x00", 5) +
           crc + big(0) + "IDAT" + crc + big(0) + "IEND" + crc;
}

}  // namespace kqtest
