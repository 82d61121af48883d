/*
 * Drives the menu's decorative components through the real scene loop, over a world of fakes. Each
 * test builds its objects first and fills in the component's fields, then calls begin() and steps
 * the clock by hand. Timing is therefore exact, and a change can be pinned to one frame. The
 * checks read what the components leave behind: the sprite or scale on an object, the shown flags,
 * and the draws, sounds and clips the fakes recorded.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/clip_player.h"
#include "platform/image.h"
#include "platform/sound_player.h"
#include "support/fakes.h"
#include "ui/anim_play.h"
#include "ui/fire_anim.h"
#include "ui/scale_iconss.h"
#include "ui/spawn_pontss.h"

namespace {

using kavren::fireAnim;
using kavren::SpawnPontss;

constexpr double kFrame = kq::Scene::kFrameStep;

// Something else on the screen: counts its frames and the ticks of a 0.1 s sequence, to show the screen goes on.
struct Neighbour : kq::Component {
    int frames = 0;
    int ticks = 0;
    void onStart() override { run(tick()); }
    void onFrame() override { ++frames; }
    kq::Sequence tick() {
        for (;;) {
            // Counted before the wait, so the first tick falls at start: one second gives 1 + 10 =
            // 11 ticks.
            ++ticks;
            co_await kq::seconds(0.1);
        }
    }
};

// A fire image with a bystander beside it. Members initialise in the order they are declared, so
// the world must stay first and the image must come before the fire that is added to its object.
struct Fire {
    kqtest::World w;
    kq::Image& image = w.object("Fire").add<kq::Image>();
    fireAnim& fire = image.object().add<fireAnim>();
    Neighbour& neighbour = w.object("Neighbour").add<Neighbour>();
    std::array<const kq::Sprite*, 3> frames{w.scene->assets().sprite("fire_0.png"),
                                            w.scene->assets().sprite("fire_1.png"),
                                            w.scene->assets().sprite("fire_2.png")};

    // The count may be at most 3, the size of the frames array; 0 gives a fire with no sprites.
    Fire(std::size_t count, float speed) {
        fire.sprites.assign(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(count));
        fire.animationSpeed = speed;
        fire.imageee = &image;
    }
    // (time, frame index) each time the picture changes, from the start over `seconds` of 60 fps frames.
    std::vector<std::pair<double, int>> changes(double seconds) {
        std::vector<std::pair<double, int>> out;
        auto note = [&] {
            // Stays -1 when the image shows none of the three sprites, so a blank picture is
            // recorded as a change too.
            int index = -1;
            for (std::size_t i = 0; i < frames.size(); ++i) {
                if (image.sprite() == frames[i]) index = static_cast<int>(i);
            }
            // Setting the same sprite again adds no entry, which is why the single-sprite test
            // below clears the image instead of using this.
            if (out.empty() || out.back().second != index) out.emplace_back(w.scene->clock().now(), index);
        };
        w.scene->begin();
        note();
        // The small margin absorbs rounding in the summed steps. Without it, 120 steps adding up
        // to slightly under 2.0 would let a 121st frame run.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            w.scene->frame(kFrame);
            note();
        }
        return out;
    }
};

void expectChanges(const std::vector<std::pair<double, int>>& got, const std::vector<std::pair<double, int>>& want) {
    // Stops here on a length mismatch, since the loop below indexes both lists by the length of
    // the wanted one.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].first, want[i].first, 1e-6) << "change " << i;
        EXPECT_EQ(got[i].second, want[i].second) << "change " << i;
    }
}

TEST(FireAnim, CyclesThroughTheSpritesEachShownForTheSpeedTheFirstAtStart) {
    Fire f(3, 0.5f);
    expectChanges(f.changes(2.0), {{0.0, 0}, {0.5, 1}, {1.0, 2}, {1.5, 0}, {2.0, 1}});
}

TEST(FireAnim, AZeroSpeedStepsOneSpritePerFrame) {
    Fire f(3, 0.0f);
    // Each wait ends on the very next frame, so the fourth frame has already wrapped round: 4 mod
    // 3 is sprite 1.
    expectChanges(f.changes(4 * kFrame), {{0.0, 0}, {kFrame, 1}, {2 * kFrame, 2}, {3 * kFrame, 0}, {4 * kFrame, 1}});
}

TEST(FireAnim, ASingleSpriteIsSetAgainAfterEveryWait) {
    Fire f(1, 0.5f);
    f.w.scene->begin();
    for (int wait = 0; wait < 3; ++wait) {
        EXPECT_EQ(f.image.sprite(), f.frames[0]);
        // Blanking the picture makes the next set visible; otherwise a cycle that had stopped
        // would look the same as one that goes on.
        f.image.setSprite(nullptr);
        f.w.scene->advance(0.5);
    }
    EXPECT_EQ(f.image.sprite(), f.frames[0]);
}

// Hidden, the fire holds its frame and leaves nothing waiting, so a hidden menu lets the frame loop rest; shown
// again it goes on from that frame at its own speed.
TEST(FireAnim, HoldsItsFrameWhileHiddenAndGoesOnFromItWhenShown) {
    Fire f(3, 0.5f);
    f.w.scene->begin();
    f.w.scene->advance(0.5);
    ASSERT_EQ(f.image.sprite(), f.frames[1]);
    f.image.object().hide();
    f.w.scene->advance(3.0);
    EXPECT_EQ(f.image.sprite(), f.frames[1]);
    EXPECT_EQ(f.fire.runningSequences(), 0u);
    f.image.object().show();
    // One frame of slack for the resumed wait to end. The change after that is almost half a
    // second further on, so sprite 2 is still showing.
    f.w.scene->advance(0.5 + kFrame);
    EXPECT_EQ(f.image.sprite(), f.frames[2]);
    EXPECT_EQ(f.fire.runningSequences(), 1u);
}

// With nothing to show the cycle keeps its rhythm and the rest of the screen goes on, at any speed.
TEST(FireAnim, NoSpritesNeitherStallsNorShowsAnything) {
    // Zero and negative speeds matter most here: with no sprite to show, a cycle that did not wait
    // would never give the frame back.
    for (const float speed : {0.5f, 0.0f, -1.0f}) {
        SCOPED_TRACE(speed);
        Fire f(0, speed);
        f.w.scene->begin();
        f.w.scene->advance(1.0);
        EXPECT_EQ(f.image.sprite(), nullptr);
        EXPECT_EQ(f.neighbour.frames, 60);
        EXPECT_EQ(f.neighbour.ticks, 11);
        EXPECT_EQ(f.fire.runningSequences(), 1u);
    }
}

struct Points {
    kqtest::World w;
    kq::Object& carrier = w.object("Sparks");
    SpawnPontss& spawn = carrier.add<SpawnPontss>();
    std::vector<kq::Object*> objects;

    // `filled[i]` false leaves slot i unfilled; every point starts hidden.
    explicit Points(const std::vector<bool>& filled) {
        carrier.add<kq::SoundPlayer>();
        spawn.sounddd = w.scene->assets().sound("sounds/spawn.wav");
        for (std::size_t i = 0; i < filled.size(); ++i) {
            kq::Object* o = nullptr;
            if (filled[i]) {
                o = &w.object("Spark" + std::to_string(i), &carrier);
                o->hide();
            }
            // Null is kept for an unfilled slot, so an index here is the same as the index the
            // component draws.
            objects.push_back(o);
        }
        spawn.points = objects;
    }
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (auto* o : objects) out.push_back(o != nullptr && o->shownSelf());
        return out;
    }
};

using Ranges = std::vector<std::pair<std::int32_t, std::int32_t>>;

TEST(SpawnPontss, EachPassShowsOneRandomPointThenHidesAnotherDrawnFromTheWholeList) {
    Points p({true, true, true, true, true});
    p.objects[1]->show();
    // Read in pairs, show then hide: the first pass shows 3 and hides 1, the second shows 2 and
    // hides 2.
    p.w.random.script = {3, 1, 2, 2};
    p.w.scene->begin();
    EXPECT_TRUE(p.w.random.asked.empty()) << "the first pass waits 0.01 s";

    // One frame is about 0.0167 s, longer than the 0.01 s wait, so the first pass runs in it.
    p.w.scene->frame(kFrame);
    EXPECT_EQ(p.w.random.asked, (Ranges{{0, 5}, {0, 5}}));
    EXPECT_EQ(p.shown(), (std::vector<bool>{false, false, false, true, false}));

    p.w.scene->frame(kFrame);  // the frame wait
    EXPECT_EQ(p.w.random.asked.size(), 2u);
    p.w.scene->frame(kFrame);
    EXPECT_EQ(p.w.random.asked.size(), 4u);
    EXPECT_EQ(p.shown(), (std::vector<bool>{false, false, false, true, false})) << "shown and hidden again: hidden";
}

TEST(SpawnPontss, UnfilledSlotsAreDrawnButSkipped) {
    Points p({true, false, true});
    p.objects[0]->show();
    // First pass: slot 1 is unfilled, so nothing is shown, and 0 is hidden. Second pass: 2 is
    // shown and hiding slot 1 does nothing.
    p.w.random.script = {1, 0, 2, 1};
    p.w.scene->begin();
    p.w.scene->advance(3 * kFrame);
    EXPECT_EQ(p.w.random.asked, (Ranges{{0, 3}, {0, 3}, {0, 3}, {0, 3}}));
    EXPECT_EQ(p.shown(), (std::vector<bool>{false, false, true}));
}

// The two sequences keep their rhythm whatever the list holds: a pass every other frame at 60 fps, and the soft
// sound after 0.06 s and a frame, again and again.
TEST(SpawnPontss, KeepsItsRhythmWithAFullAPartlyUnfilledOrAnEmptyList) {
    struct Case {
        const char* name;
        std::vector<bool> filled;
        // Two draws per pass and 30 passes in 60 frames make 60; an empty list has no range to
        // draw from.
        std::size_t draws;
    };
    for (const Case& c : {Case{"forty", std::vector<bool>(40, true), 60},
                          Case{"unfilled", {true, false, false, true}, 60},
                          Case{"allUnfilled", {false, false}, 60},
                          Case{"empty", {}, 0}}) {
        SCOPED_TRACE(c.name);
        Points p(c.filled);
        p.w.scene->begin();
        p.w.scene->advance(1.0);
        EXPECT_EQ(p.w.random.asked.size(), c.draws);
        // 0.06 s takes four frames at 60 fps and the extra frame makes five, so 60 frames hold 12
        // sounds.
        ASSERT_EQ(p.w.audio.played.size(), 12u);
        for (auto& s : p.w.audio.played) {
            EXPECT_EQ(s.path, "sounds/spawn.wav");
            EXPECT_FLOAT_EQ(s.volume, 0.05f);
        }
        EXPECT_EQ(p.spawn.runningSequences(), 2u);
    }
}

// Hidden, the sparks stop: no sound, no draw from the game's random numbers, and nothing left waiting to wake the
// frame loop. Shown again, both sequences pick up their rhythm, also after a hiding too short for the sound's
// sequence to have noticed it.
TEST(SpawnPontss, RestsWhileItsScreenIsHiddenAndPicksUpItsRhythmWhenShown) {
    for (const double hidden : {0.02, 1.0}) {
        SCOPED_TRACE(hidden);
        Points p({true, true});
        p.w.scene->begin();
        p.carrier.hide();
        p.w.scene->advance(hidden);
        // After only 0.02 s the sound's 0.06 s wait may still be pending, so rest is checked for
        // the long hiding alone.
        if (hidden >= 1.0) {
            EXPECT_TRUE(p.w.audio.played.empty());
            EXPECT_TRUE(p.w.random.asked.empty());
            EXPECT_EQ(p.w.scene->scheduler().pending(), 0u);
            EXPECT_EQ(p.w.scene->nextChange(), std::numeric_limits<double>::infinity());
        }
        p.carrier.show();
        // Drops draws made before this point, so the 60 below counts the second after showing.
        p.w.random.asked.clear();
        p.w.scene->advance(1.0);
        EXPECT_EQ(p.w.audio.played.size(), 12u);
        EXPECT_EQ(p.w.random.asked.size(), 60u);
        EXPECT_EQ(p.spawn.runningSequences(), 2u);
    }
}

// Two decoys guard the result: the object's own player holds another clip added first, and a
// player elsewhere holds the same clip.
template <class T>
void expectPlaysItsOwnClip() {
    kqtest::World w;
    auto& elsewhere = w.object("Elsewhere").add<kq::ClipPlayer>();
    auto& title = w.object("Title");
    auto& player = title.add<kq::ClipPlayer>();
    kq::Clip shine;
    shine.name = "Shine";
    shine.duration = 1.0f;
    kq::Clip other = shine;
    other.name = "Other";
    const kq::Clip* shineClip = &w.scene->assets().addClip(shine);
    player.addClip(&w.scene->assets().addClip(other));
    player.addClip(shineClip);
    elsewhere.addClip(shineClip);
    auto& anim = title.add<T>();
    anim.clip = shineClip;
    w.scene->begin();

    anim.AnimPlayyy();
    EXPECT_EQ(w.clips, (std::vector<std::pair<std::string, std::string>>{{"Title", "Shine"}}));
    EXPECT_EQ(player.current(), "Shine");
    EXPECT_FALSE(elsewhere.playing());
}

TEST(AnimPlay, PlaysTheNamedClipOnItsOwnObject) {
    {
        // Both types share one helper, so a failure would otherwise not tell which of them broke.
        SCOPED_TRACE("AnimPlay");
        expectPlaysItsOwnClip<kavren::AnimPlay>();
    }
    {
        SCOPED_TRACE("AnimPlay1");
        expectPlaysItsOwnClip<kavren::AnimPlay1>();
    }
}

TEST(ScaleIconss, EnlargesToOnePointOneAndRestoresToOne) {
    kqtest::World w;
    auto& icon = w.object("Star");
    auto& scale = icon.add<kavren::ScaleIconss>();
    icon.layout.localScale = {0.5f, 2.0f, 3.0f};
    w.scene->begin();
    scale.scaleee();
    // The second call shows the scale is set, not multiplied: 1.1 times 1.1 would give 1.21. The
    // uneven starting scale is not kept or brought back either.
    scale.scaleee();
    EXPECT_EQ(icon.layout.localScale, (kq::Vec3{1.1f, 1.1f, 1.0f}));
    scale.scaleeeOff();
    EXPECT_EQ(icon.layout.localScale, (kq::Vec3{1.0f, 1.0f, 1.0f}));
}

}  // namespace
