#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/image.h"
#include "support/fakes.h"
#include "ui/sound_game.h"

namespace {

using kavren::soundGame;

// The stored key is written out here on purpose, not taken from the game's own constant: a player's stored setting
// lives under this very text, and a changed constant would pass any test that named it through the constant.
constexpr const char* kSoundKey = "Soundd";

constexpr float kPlatformDefault = 0.5f;  // a listener volume no branch would set

struct SoundRow {
    kqtest::World w;
    soundGame& sound = w.object("SoundRow").add<soundGame>();
    kq::Image& on = w.object("SoundOnIcon").add<kq::Image>();
    kq::Image& off = w.object("SoundOffIcon").add<kq::Image>();

    SoundRow() {
        sound.soundOn = &on;
        sound.soundOff = &off;
        w.audio.volume = kPlatformDefault;
    }
};

struct StartCase {
    const char* name;
    std::optional<int> stored;
    bool onShownBefore;  // the off icon starts the other way
    float volume;
    bool onShown;
    bool offShown;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class SoundAtStart : public ::testing::TestWithParam<StartCase> {};

// Each case starts with the icons the wrong way round for what it should show, so a missed show or hide shows up.
TEST_P(SoundAtStart, AppliesTheStoredSettingAndWritesNothing) {
    const StartCase& c = GetParam();
    SoundRow row;
    if (c.stored) row.w.store.preset(kSoundKey, *c.stored);
    row.on.object().setShown(c.onShownBefore);
    row.off.object().setShown(!c.onShownBefore);
    const auto before = row.w.store.values();

    row.w.scene->begin();
    EXPECT_FLOAT_EQ(row.w.audio.volume, c.volume);
    EXPECT_EQ(row.on.object().shownSelf(), c.onShown);
    EXPECT_EQ(row.off.object().shownSelf(), c.offShown);
    EXPECT_EQ(row.w.store.values(), before);
    EXPECT_EQ(row.w.store.writes, std::vector<kqtest::StoreWrite>{});
}

INSTANTIATE_TEST_SUITE_P(Stored, SoundAtStart,
                         ::testing::Values(StartCase{"absent", std::nullopt, false, 1.0f, true, false},
                                           StartCase{"on", 0, false, 1.0f, true, false},
                                           StartCase{"off", 1, true, 0.0f, false, true},
                                           StartCase{"unknown", 2, false, kPlatformDefault, false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// The buttons change the volume and the store only; swapping the icons is the buttons' own wiring.
TEST(SoundSwitch, PressesSetVolumeAndStoreAndLeaveTheIconsAlone) {
    SoundRow row;
    row.w.scene->begin();
    auto icons = [&] { return std::pair{row.on.object().shownSelf(), row.off.object().shownSelf()}; };
    const auto iconsAtStart = icons();

    for (int press = 0; press < 2; ++press) {
        row.sound.SoundOff();
        EXPECT_FLOAT_EQ(row.w.audio.volume, 0.0f);
        EXPECT_EQ(row.w.store.writes.back(), (kqtest::StoreWrite{kSoundKey, 1}));
        EXPECT_EQ(row.sound.val, 1);
    }
    for (int press = 0; press < 2; ++press) {
        row.sound.SoundOn();
        EXPECT_FLOAT_EQ(row.w.audio.volume, 1.0f);
        EXPECT_EQ(row.w.store.writes.back(), (kqtest::StoreWrite{kSoundKey, 0}));
        EXPECT_EQ(row.sound.val, 0);
    }
    EXPECT_EQ(row.w.store.writes.size(), 4u) << "every press is stored, the same value again too";
    EXPECT_EQ(icons(), iconsAtStart);
}

}  // namespace
