/*
 * Plays WAV files written on the spot through MixerAudio and judges it from outside: by the number
 * of sounds playing, the log, and the samples SDL_mixer hands to a post-mix hook. AudioWorld gives
 * each test its own folder, log, assets and audio. Volume is measured as a ratio to the same tone
 * at full level; a sound or device that fails has to be silent and logged once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "headless.h"
#include "platform/sdl/mixer_audio.h"

namespace {

// A mono 16-bit WAV of a square wave at the given amplitude (0..1).
void writeTone(const std::filesystem::path& file, double seconds, double amplitude) {
    std::filesystem::create_directories(file.parent_path());
    const std::uint32_t rate = 44100;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out the first 8 bytes: 36 more header bytes follow, then the data. Two
    // seconds are 88200 samples, so 176400 + 36 = 176436.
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
        // The sign flips every 50 samples, so a cycle takes 100, or 441 cycles a second. Amplitude
        // 0.5 swings between 16383 and -16383.
        const std::int16_t v = (i / 50) % 2 == 0 ? peak : static_cast<std::int16_t>(-peak);
        u16(static_cast<std::uint16_t>(v));
    }
}

// The loudest sample the device mixed since the last reset (heard on the device's own thread).
struct Loudness {
    std::atomic<int> peak{0};
    std::atomic<int> buffers{0};
    static void listen(void* self, Uint8* stream, int len) {
        auto* me = static_cast<Loudness*>(self);
        const auto* s = reinterpret_cast<const Sint16*>(stream);
        int top = me->peak.load();
        // `len` is in bytes, two to a sample; widening to int before abs() lets -32768 become
        // 32768.
        for (int i = 0; i < len / 2; ++i) top = std::max(top, std::abs(static_cast<int>(s[i])));
        me->peak.store(top);
        // Counted last, so a reader that sees the new count also sees this buffer's peak.
        ++me->buffers;
    }
    // How loud it got over the next few mixed buffers, however slowly the machine gets to them.
    int overBuffers(int count) {
        peak.store(0);
        buffers.store(0);
        // Gives up after about five seconds of delays, so a stalled device ends in a low peak and
        // not in a hang.
        for (int waited = 0; buffers.load() < count && waited < 5000; waited += 5) SDL_Delay(5);
        return peak.load();
    }
};

struct AudioWorld {
    AudioWorld() : sdl(kq::sdl::SdlLibrary::Video::None), audio(folder.path(), log) {}
    kqtest::ContentFolder folder;
    kq::sdl::SdlLibrary sdl;
    kqtest::RecordingLog log;
    kq::sdl::MixerAudio audio;
    kq::Assets assets{folder.path()};
};

TEST(MixerAudio, SoundsOverlapOnAsManyChannelsAsTheyNeed) {
    AudioWorld w;
    writeTone(w.folder / "sounds/tick.wav", 2.0, 0.1);
    const kq::SoundClip& tick = *w.assets.sound("sounds/tick.wav");
    ASSERT_TRUE(w.audio.open()) << "tests run with SDL_AUDIODRIVER=dummy";
    for (int i = 0; i < 3; ++i) w.audio.play(tick, 1.0f);
    EXPECT_EQ(w.audio.playing(), 3);
    const int first = w.audio.channels();
    // With eight channels, say, eleven sounds must be playing at the end, so the channels have to
    // grow. The clip lasts two seconds so that none runs out before the count.
    for (int i = 0; i < first; ++i) w.audio.play(tick, 1.0f);
    EXPECT_EQ(w.audio.playing(), first + 3) << "no sound was cut short or dropped for want of a channel";
    EXPECT_GT(w.audio.channels(), first);
}

struct Level {
    const char* name;
    float listener;
    float scale;
};

class Volumes : public ::testing::TestWithParam<Level> {};

TEST_P(Volumes, TheListenerVolumeAndTheVolumeScaleBothScaleWhatIsHeard) {
    AudioWorld w;
    writeTone(w.folder / "sounds/tone.wav", 3.0, 0.5);
    const kq::SoundClip& tone = *w.assets.sound("sounds/tone.wav");
    ASSERT_TRUE(w.audio.open());
    Loudness loud;
    Mix_SetPostMix(&Loudness::listen, &loud);
    w.audio.play(tone, 1.0f);
    const int full = loud.overBuffers(4);
    ASSERT_GT(full, 10000);
    // Stops every channel, or the full-volume tone would still be mixed into the second
    // measurement.
    Mix_HaltChannel(-1);

    w.audio.setListenerVolume(GetParam().listener);
    EXPECT_FLOAT_EQ(w.audio.listenerVolume(), GetParam().listener);
    w.audio.play(tone, GetParam().scale);
    const int heard = loud.overBuffers(4);
    // The hook comes off while `loud` is alive: declared after `w`, it is destroyed before the
    // audio is.
    Mix_SetPostMix(nullptr, nullptr);
    // BothHalf expects 0.25, about 4096 where full is 16383; the 0.03 allows for the mixer's
    // whole-number volume steps.
    const double expected = GetParam().listener * GetParam().scale;
    EXPECT_NEAR(static_cast<double>(heard) / full, expected, 0.03) << heard << " of " << full;
}

INSTANTIATE_TEST_SUITE_P(Levels, Volumes,
                         ::testing::Values(Level{"HalfListener", 0.5f, 1.0f}, Level{"QuarterScale", 1.0f, 0.25f},
                                           Level{"BothHalf", 0.5f, 0.5f}, Level{"Muted", 0.0f, 1.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(MixerAudio, ASoundThatWillNotDecodeIsLoggedOnceAndSilent) {
    AudioWorld w;
    std::filesystem::create_directories(w.folder / "sounds");
    std::ofstream(w.folder / "sounds/broken.wav") << "RIFF but not really";
    const kq::SoundClip& broken = *w.assets.sound("sounds/broken.wav");
    ASSERT_TRUE(w.audio.open());
    for (int i = 0; i < 3; ++i) w.audio.play(broken, 1.0f);
    EXPECT_EQ(w.audio.playing(), 0);
    ASSERT_EQ(w.log.lines.size(), 1u);
    EXPECT_NE(w.log.lines[0].find("sounds/broken.wav"), std::string::npos);
}

TEST(MixerAudio, WithNoDeviceTheGameRunsSilentAndSaysSoOnce) {
    // Override priority beats the SDL_AUDIODRIVER variable the tests run with. The inner block
    // ends the AudioWorld before the hint is reset.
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
    // Hints hold for the whole process, so later tests need theirs back to open a device.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

}  // namespace
