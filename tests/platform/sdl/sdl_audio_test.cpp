/*
 * Checks sound playback from the bottom up: the mixer on constant buffers whose sums can be worked
 * out by hand, the decoder on generated WAV files, then the whole audio object on SDL's dummy
 * driver. Mixer tests call mix() themselves and read the buffer, so they depend on no device and
 * no timing. Device tests build an AudioWorld, write a file into its content folder, fetch the
 * clip through its assets, and read the count of playing sounds and the recorded log. The driver
 * hint is shared by the whole process, so it is set before SDL starts, and an override is taken
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "headless.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sound_mixer.h"

namespace {

// A mono 16-bit WAV of a square wave (100 samples a period) at the given amplitude (0..1).
void writeTone(const std::filesystem::path& file, double seconds, double amplitude, std::uint32_t rate = 44100) {
    std::filesystem::create_directories(file.parent_path());
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts what follows this field: 36 header bytes, then the samples. Half a
    // second at 22050 Hz is 11025 samples, 22050 data bytes and a size of 22086.
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(samples * 2);
    const auto peak = static_cast<std::int16_t>(amplitude * 32767);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // Samples 0 to 49 sit at +peak and 50 to 99 at -peak, so the absolute value stays constant
        // and a decoded file's mean loudness can be compared with the amplitude.
        const std::int16_t v = (i / 50) % 2 == 0 ? peak : static_cast<std::int16_t>(-peak);
        u16(static_cast<std::uint16_t>(v));
    }
}

float loudest(const std::vector<float>& v) {
    float top = 0.0f;
    for (float x : v) top = std::max(top, std::abs(x));
    return top;
}

// A constant stereo sound of the given level, `frames` long.
std::shared_ptr<const kq::sdl::SoundSamples> level(float value, std::size_t frames) {
    // Two interleaved floats a frame: 256 frames make 512 values.
    return std::make_shared<kq::sdl::SoundSamples>(frames * 2, value);
}

struct Level {
    const char* name;
    float listener;
    float scale;
};

class Volumes : public ::testing::TestWithParam<Level> {};

TEST_P(Volumes, TheListenerVolumeAndTheVolumeScaleBothScaleWhatIsHeard) {
    kq::sdl::SoundMixer mixer;
    mixer.setListenerVolume(GetParam().listener);
    ASSERT_TRUE(mixer.start(level(0.5f, 256), GetParam().scale));
    // Filled with 9 so that a sample left unwritten, or added to instead of replaced, shows up.
    // BothHalf expects 0.5 * 0.5 * 0.5 = 0.125.
    std::vector<float> out(128 * 2, 9.0f);
    mixer.mix(out.data(), 128);
    EXPECT_NEAR(loudest(out), 0.5f * GetParam().listener * GetParam().scale, 1e-6);
    EXPECT_FLOAT_EQ(out.front(), out.back()) << "every sample of the buffer is written";
}

INSTANTIATE_TEST_SUITE_P(Levels, Volumes,
                         ::testing::Values(Level{"Full", 1.0f, 1.0f}, Level{"HalfListener", 0.5f, 1.0f},
                                           Level{"QuarterScale", 1.0f, 0.25f}, Level{"BothHalf", 0.5f, 0.5f},
                                           Level{"Muted", 0.0f, 1.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SoundMixer, SoundsOverlapPlayToTheirEndAndAreLetGo) {
    kq::sdl::SoundMixer mixer;
    mixer.start(level(0.25f, 100), 1.0f);
    mixer.start(level(0.25f, 300), 1.0f);
    std::vector<float> out(200 * 2);
    mixer.mix(out.data(), 200);
    // Index 2 * 99 is the left sample of frame 99, the last one of the 100-frame sound.
    EXPECT_FLOAT_EQ(out[2 * 99], 0.5f) << "both sound together";
    EXPECT_FLOAT_EQ(out[2 * 100], 0.25f) << "the short one has ended, the long one goes on";
    EXPECT_EQ(mixer.playing(), 1u);
    // The long sound has 300 - 200 = 100 frames left. The buffer is reused uncleared, so frame 100
    // still holds 0.25 unless mix() overwrites it.
    mixer.mix(out.data(), 200);
    EXPECT_FLOAT_EQ(out[2 * 99], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 100], 0.0f) << "silence after the end, not old samples";
    EXPECT_EQ(mixer.playing(), 0u);
}

TEST(SoundMixer, ManyLoudSoundsStayWithinRangeAndTheMostVoicesIsAHardLimit) {
    kq::sdl::SoundMixer mixer;
    for (std::size_t i = 0; i < kq::sdl::SoundMixer::kMostVoices; ++i) ASSERT_TRUE(mixer.start(level(-0.9f, 64), 1.0f));
    EXPECT_FALSE(mixer.start(level(0.9f, 64), 1.0f));
    EXPECT_FALSE(kq::sdl::SoundMixer().start(level(0.5f, 0), 1.0f)) << "an empty sound takes no voice";
    std::vector<float> out(64 * 2);
    mixer.mix(out.data(), 64);
    // The voices at -0.9 add up to far below -1, so exactly -1 shows the sum is clamped.
    EXPECT_FLOAT_EQ(out[0], -1.0f);
}

TEST(SdlAudio, AWavOfAnotherRateAndChannelCountComesOutStereoAtTheMixersRate) {
    kqtest::ContentFolder folder;
    writeTone(folder / "sounds/low.wav", 0.5, 0.5, 22050);
    const kq::sdl::DecodedSound d = kq::sdl::decodeSound(folder / "sounds/low.wav");
    ASSERT_TRUE(d.samples) << d.error;
    EXPECT_NEAR(static_cast<double>(d.samples->size()), 0.5 * kq::sdl::SdlAudio::kRate * 2, 600.0);
    double sum = 0.0;
    for (float x : *d.samples) sum += std::abs(x);
    // The mean is compared, not the peak, because resampling a square wave can overshoot at its
    // edges.
    EXPECT_NEAR(sum / static_cast<double>(d.samples->size()), 0.5, 0.05) << "as loud as it was";
    EXPECT_FALSE(kq::sdl::decodeSound(folder / "sounds/none.wav").samples);
}

// The silent device, unless the environment or a test (with an override) names another.
bool silentDevice() {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    return true;
}

// Members are built in the order declared, so the hint is set before SDL starts, and the folder
// and log exist before the audio that is given them.
struct AudioWorld {
    AudioWorld() : sdl(kq::sdl::SdlLibrary::Video::None), audio(folder.path(), log) {}
    bool silent = silentDevice();
    kqtest::ContentFolder folder;
    kq::sdl::SdlLibrary sdl;
    kqtest::RecordingLog log;
    kq::sdl::SdlAudio audio;
    kq::Assets assets{folder.path()};
};

TEST(SdlAudio, SoundsOverlapOnTheDevice) {
    AudioWorld w;
    writeTone(w.folder / "sounds/tick.wav", 2.0, 0.1);
    const kq::SoundClip& tick = *w.assets.sound("sounds/tick.wav");
    ASSERT_TRUE(w.audio.open());
    // Each tone lasts two seconds, far longer than this loop, so the first is still playing when
    // the last starts.
    for (int i = 0; i < 20; ++i) w.audio.play(tick, 1.0f);
    EXPECT_EQ(w.audio.playing(), 20u) << "no sound was cut short or dropped";
    EXPECT_TRUE(w.log.lines.empty());
}

TEST(SdlAudio, ASoundThatWillNotDecodeIsLoggedOnceAndSilent) {
    AudioWorld w;
    std::filesystem::create_directories(w.folder / "sounds");
    std::ofstream(w.folder / "sounds/broken.wav") << "RIFF but not really";
    const kq::SoundClip& broken = *w.assets.sound("sounds/broken.wav");
    // Asserted first, so that the one log line below cannot be about a missing device.
    ASSERT_TRUE(w.audio.open());
    for (int i = 0; i < 3; ++i) w.audio.play(broken, 1.0f);
    EXPECT_EQ(w.audio.playing(), 0u);
    ASSERT_EQ(w.log.lines.size(), 1u);
    EXPECT_NE(w.log.lines[0].find("sounds/broken.wav"), std::string::npos);
}

TEST(SdlAudio, WithNoDeviceTheGameRunsSilentAndSaysSoOnce) {
    // Override priority outranks the plain hint that AudioWorld sets for the dummy driver.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    {
        AudioWorld w;
        writeTone(w.folder / "sounds/tick.wav", 0.1, 0.1);
        const kq::SoundClip& tick = *w.assets.sound("sounds/tick.wav");
        w.audio.setListenerVolume(0.5f);
        for (int i = 0; i < 3; ++i) w.audio.play(tick, 1.0f);
        EXPECT_FALSE(w.audio.isOpen());
        EXPECT_FLOAT_EQ(w.audio.listenerVolume(), 0.5f);
        ASSERT_EQ(w.log.lines.size(), 1u);
        EXPECT_NE(w.log.lines[0].find("silent"), std::string::npos) << w.log.lines[0];
    }
    // Without this the override would go on beating the dummy driver in later tests.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

}  // namespace
