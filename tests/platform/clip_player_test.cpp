/*
 * Plays a one-second clip on a panel in a fake world and checks the values it writes, the moment
 * it calls and when it stops. ClipFixture hands the clip to the scene's assets, gives the player
 * an action for the clip's event and begins the scene; a test then calls play and moves time on
 * with advance. A track with no path drives the panel itself, while the path "child" reaches the
 * object below it.
 */
#include <gtest/gtest.h>

#include "platform/clip_player.h"
#include "platform/image.h"
#include "platform/object.h"
#include "platform/panel_group.h"
#include "platform/scene.h"
#include "support/fakes.h"

namespace {

kq::Clip fade(const char* name) {
    kq::Clip c;
    c.name = name;
    c.duration = 1.0f;
    kq::Clip::Track t;
    t.property = kq::Clip::Property::Alpha;
    t.keys = {{0.0f, {0, 0, 0, 0}}, {1.0f, {1, 0, 0, 0}}};
    c.tracks.push_back(t);
    kq::Clip::Track s;
    s.path = "child";
    s.property = kq::Clip::Property::Scale;
    // The last scale key comes at 0.5 s, before the clip's end. At 0.25 s x is halfway from 1 to
    // 2, hence the 1.5 expected below.
    s.keys = {{0.0f, {1, 1, 1, 0}}, {0.5f, {2, 2, 1, 0}}};
    c.tracks.push_back(s);
    c.events.push_back({0.5f, "", "", "", false, 0, 0});
    return c;
}

struct ClipFixture {
    kqtest::World w;
    kq::Object& panel = w.object("panel");
    kq::Object& child = w.object("child", &panel);
    kq::PanelGroup& group = panel.add<kq::PanelGroup>();
    kq::ClipPlayer& player = panel.add<kq::ClipPlayer>();
    int marks = 0;
    ClipFixture() {
        const kq::Clip& c = w.scene->assets().addClip(fade("in"));
        // The action captures this fixture's address, so a fixture must stay where it was built.
        player.addClip(&c, {kq::Action{"mark", [this] { ++marks; }}});
        w.scene->begin();
    }
};

TEST(ClipPlayer, TweensTheGroupAndAChildAndCallsItsMarkedMoment) {
    ClipFixture f;
    f.player.play("in");
    EXPECT_FLOAT_EQ(f.group.alpha, 0.0f) << "the first key applies at once";
    f.w.scene->advance(0.25, 0.25);
    EXPECT_FLOAT_EQ(f.group.alpha, 0.25f);
    EXPECT_FLOAT_EQ(f.child.layout.localScale.x, 1.5f);
    EXPECT_EQ(f.marks, 0);
    f.w.scene->advance(0.25, 0.25);
    EXPECT_EQ(f.marks, 1);
    // 0.5 s already played plus 2.0 s runs well past the duration of 1.0 s; the mark must not be
    // called again.
    f.w.scene->advance(2.0, 0.25);
    EXPECT_FALSE(f.player.playing());
    EXPECT_FLOAT_EQ(f.group.alpha, 1.0f) << "a finished clip leaves its last values";
    EXPECT_EQ(f.marks, 1);
    EXPECT_EQ(f.w.clipsOn("panel"), (std::vector<std::string>{"in"}));
}

TEST(ClipPlayer, WaitsWhileItsObjectIsHiddenAndRestartsWhenPlayedAgain) {
    ClipFixture f;
    f.panel.hide();
    f.player.play("in");
    // This half second must not count: after show, another 0.5 s brings alpha to 0.5, not 1.0.
    f.w.scene->advance(0.5, 0.25);
    EXPECT_FLOAT_EQ(f.group.alpha, 0.0f);
    f.panel.show();
    f.w.scene->advance(0.5, 0.25);
    EXPECT_FLOAT_EQ(f.group.alpha, 0.5f);
    f.player.play("in");
    EXPECT_FLOAT_EQ(f.group.alpha, 0.0f);
}

TEST(ClipPlayer, AnUnknownClipPlaysNothingAndIsLoggedOnce) {
    ClipFixture f;
    f.player.play("nope");
    f.player.play("nope");
    EXPECT_FALSE(f.player.playing());
    EXPECT_EQ(f.w.log.lines.size(), 1u);
}

}  // namespace
