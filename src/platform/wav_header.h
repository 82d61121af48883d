#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace kq {

// What a WAV file's header says, read before a sample of it is: enough to know what decoding it will cost, and to
// refuse a sound the game would not survive (an hour of it, one sample a second) at the line that names it.
struct WavHeader {
    // The sounds the game plays are short one-shot ones, mono or stereo. Decoded, one takes at most
    // kMostSeconds × the mixer's rate × 2 channels × 4 bytes: 21 MiB at 44,100 samples a second.
    static constexpr int kMostChannels = 2;
    static constexpr int kLeastRate = 8'000;
    static constexpr int kMostRate = 96'000;
    static constexpr double kMostSeconds = 60.0;

    int channels = 0;
    int rate = 0;              // samples a second, of each channel
    std::uint64_t frames = 0;  // a sample of every channel; for ADPCM as many as its blocks can hold
    // Empty when the sound is one the game plays; else, as a content error words it, what a sound should be
    // ("a sound of at most 60 seconds") and what this one is ("713.1 seconds").
    std::string expected;
    std::string found;

    explicit operator bool() const { return expected.empty(); }
    double seconds() const { return rate > 0 ? static_cast<double>(frames) / rate : 0.0; }
};

WavHeader readWavHeader(const std::filesystem::path& file);

}  // namespace kq
