/*
 * Judges a WAV file from its headers alone, without reading a sample. readWavHeader checks the
 * RIFF signature, walks the chunks until it has both the format and the size of the samples, works
 * out a frame count from them, then applies the limits on channels, rate and length. Every refusal
 * goes through refused, whose filled `expected` makes the result false; a header that passes
 * leaves it empty.
 */
#include "platform/wav_header.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "platform/file_bytes.h"

namespace kq {

namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kMsAdpcm = 2;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kALaw = 6;
constexpr std::uint16_t kMuLaw = 7;
constexpr std::uint16_t kImaAdpcm = 0x11;
constexpr std::uint16_t kExtensible = 0xFFFE;
// Chunks looked at before "fmt " and "data" must have turned up: real files have a few (LIST, fact, cue).
constexpr int kMostChunks = 64;

// Each byte is widened before its shift, since a high byte of 0x80 or more moved 24 places would
// not fit an int. The bytes 44 AC 00 00 give 44,100.
std::uint32_t little32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t little16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// A refused header carries only the two texts; channels, rate and frames stay 0 even when they
// were read.
WavHeader refused(std::string expected, std::string found) {
    WavHeader h;
    h.expected = std::move(expected);
    h.found = std::move(found);
    return h;
}

WavHeader undecodable(std::string why) { return refused("a sound the game can decode", std::move(why)); }

std::string tenths(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

}  // namespace

WavHeader readWavHeader(const std::filesystem::path& file) {
    const FileBytes bytes(file);
    if (!bytes.open()) return undecodable("cannot open the file");
    const std::uint64_t size = bytes.size();
    std::array<unsigned char, 40> b{};
    if (!bytes.read(0, b.data(), 12) || std::string_view(reinterpret_cast<const char*>(b.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(b.data()) + 8, 4) != "WAVE") {
        return undecodable("not a WAV file");
    }
    // The chunks in turn, each a name, a length and that many bytes (and one more when odd); only their headers
    // and the format are read.
    bool haveFormat = false;
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
    std::uint64_t dataBytes = 0;
    bool haveData = false;
    std::uint64_t at = 12;
    for (int chunk = 0; chunk < kMostChunks && !(haveFormat && haveData); ++chunk) {
        if (!bytes.read(at, b.data(), 8)) break;
        // A view into `b`, not a copy: reading the format below overwrites it, so the name must be
        // compared before that.
        const std::string_view name(reinterpret_cast<const char*>(b.data()), 4);
        const std::uint64_t length = little32(b.data() + 4);
        const std::uint64_t body = at + 8;
        if (name == "fmt ") {
            // The extensible form keeps its real format tag at bytes 24 and 25, hence 26. A
            // shorter extensible chunk keeps the tag 0xFFFE and is refused by the switch.
            const std::size_t want = length >= 26 ? 26 : 16;
            if (length < 16 || !bytes.read(body, b.data(), want)) return undecodable("a WAV format chunk cut short");
            tag = little16(b.data());
            channels = little16(b.data() + 2);
            rate = little32(b.data() + 4);
            blockAlign = little16(b.data() + 12);
            bits = little16(b.data() + 14);
            if (tag == kExtensible && want == 26) tag = little16(b.data() + 24);
            haveFormat = true;
        } else if (name == "data") {
            // A length past the end of the file is a file cut short: what is there is what plays.
            dataBytes = body >= size ? 0 : std::min(length, size - body);
            haveData = true;
        }
        // A body of 17 bytes at 20 puts the next chunk at 38. In 64 bits, a length near 4 GiB
        // cannot wrap this back to an earlier chunk.
        at = body + length + (length & 1);
    }
    if (!haveFormat || !haveData) return undecodable("a WAV file without its format or its samples");

    WavHeader h;
    h.channels = channels;
    // Capped so that it fits an int; the range check below uses the uncapped `rate`.
    h.rate = static_cast<int>(std::min<std::uint32_t>(rate, 1u << 30));
    switch (tag) {
        case kPcm:
        case kFloat:
        case kALaw:
        case kMuLaw:
            if (blockAlign == 0 || bits == 0) return undecodable("a WAV format without a sample size");
            // 176,400 bytes in blocks of 4 make 44,100 frames; an incomplete last block is not
            // counted.
            h.frames = dataBytes / blockAlign;
            break;
        case kMsAdpcm:
        case kImaAdpcm:
            // Four bits a sample at most, whatever the block headers take: an upper bound.
            if (channels == 0) return undecodable("a WAV format without channels");
            // Two samples a byte, shared among the channels: 1,000 bytes in stereo are at most
            // 1,000 frames.
            h.frames = dataBytes * 2 / channels;
            break;
        default:
            return undecodable("a WAV of samples in format " + std::to_string(tag) +
                               " (PCM, float, A-law, mu-law and ADPCM are)");
    }
    if (channels < 1 || channels > WavHeader::kMostChannels) {
        return refused("a sound of 1 or 2 channels", std::to_string(channels) + " channels");
    }
    // Must come before the length check: seconds() gives 0 for a rate of 0, which would pass as
    // short.
    if (rate < WavHeader::kLeastRate || rate > WavHeader::kMostRate) {
        return refused("a sound of " + std::to_string(WavHeader::kLeastRate) + " to " +
                           std::to_string(WavHeader::kMostRate) + " samples a second",
                       std::to_string(rate) + " a second");
    }
    if (h.seconds() > WavHeader::kMostSeconds) {
        return refused("a sound of at most " + std::to_string(static_cast<int>(WavHeader::kMostSeconds)) + " seconds",
                       tenths(h.seconds()) + " seconds");
    }
    return h;
}

}  // namespace kq
