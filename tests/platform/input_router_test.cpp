/*
 * Checks where the layout puts rectangles and which object a pointer then reaches. The layout test
 * compares world rectangles with sums worked out by hand. The routing tests share a button under a
 * full-screen cover, and aim at the button's centre as the layout places it. They either call
 * click directly or queue pointer events, which take effect when a frame runs.
 */
#include <gtest/gtest.h>

#include "platform/button.h"
#include "platform/image.h"
#include "platform/object.h"
#include "platform/panel_group.h"
#include "platform/scene.h"
#include "support/fakes.h"

namespace {

TEST(Layout, AnchorsPivotPositionAndScalePlaceARectangle) {
    kqtest::World w;  // root spans 1080 x 1920
    auto& panel = w.object("panel");
    panel.layout.anchorMin = {0, 0};
    panel.layout.anchorMax = {1, 1};
    panel.layout.size = {-80, -80};  // 40 in from every side
    auto& button = w.object("button", &panel);
    button.layout.anchorMin = button.layout.anchorMax = {0.5f, 0};
    button.layout.pivot = {0.5f, 0};
    button.layout.anchoredPosition = {0, 100};
    button.layout.size = {400, 120};

    // The anchors span the whole root, so the size is added to that span: 1080 - 80 = 1000 wide
    // and 1920 - 80 = 1840 high.
    const kq::Rect p = panel.placement().world();
    EXPECT_FLOAT_EQ(p.x, 40);
    EXPECT_FLOAT_EQ(p.y, 40);
    EXPECT_FLOAT_EQ(p.w, 1000);
    EXPECT_FLOAT_EQ(p.h, 1840);
    // The anchor point is the middle of the panel's lower edge, x = 40 + 1000 / 2 = 540. The pivot
    // puts half the button's width to the left of it, so its x is 340.
    const kq::Rect b = button.placement().world();
    EXPECT_FLOAT_EQ(b.x, 540 - 200);
    EXPECT_FLOAT_EQ(b.y, 40 + 100);
    EXPECT_FLOAT_EQ(b.w, 400);

    panel.layout.localScale = {0.5f, 0.5f, 1};  // scales about the panel's pivot, the screen's centre
    const kq::Rect s = button.placement().world();
    EXPECT_FLOAT_EQ(s.w, 200);
    EXPECT_FLOAT_EQ(s.x, 540 - 100);
    // The button's edge at y = 140 lies 820 from the centre at 960. Halved, that is 410, which
    // puts the edge at 550.
    EXPECT_FLOAT_EQ(s.y, 960 - (960 - 140) * 0.5f);
}

// Counts clicks without being a button, and answers true in listensToClicks so that it is told of
// them.
struct Clicks : kq::Component {
    int heard = 0;
    void onPointerClick() override { ++heard; }
    bool listensToClicks() const override { return true; }
};

struct Fixture {
    kqtest::World w;
    kq::Object* button;
    kq::Object* cover;
    int fired = 0;
    Fixture() {
        auto& b = w.object("button");
        b.layout.size = {400, 200};
        b.add<kq::Image>();
        auto& btn = b.add<kq::Button>();
        // The action captures this fixture's address, so the fixture must not be copied or moved.
        btn.addClickAction({"count", [this] { ++fired; }});
        button = &b;
        // A full-screen panel over the button, drawn later, so on top.
        auto& c = w.object("cover");
        c.layout.anchorMin = {0, 0};
        c.layout.anchorMax = {1, 1};
        c.layout.size = {0, 0};
        c.add<kq::Image>();
        c.add<kq::PanelGroup>();
        cover = &c;
        w.scene->begin();
    }
    // Worked out anew on each call, so it follows later changes to the layout.
    kq::Vec2 centre() const { return button->placement().world().center(); }
};

// A panel that catches input blocks what lies beneath it; when its group stops catching, the pointer passes
// through to the button; a hidden panel takes nothing either.
TEST(InputRouting, APanelGroupAboveBlocksOrPassesInput) {
    Fixture f;
    EXPECT_EQ(f.w.scene->input().click(f.centre()), nullptr) << "the cover has no button and no listener";
    EXPECT_EQ(f.fired, 0);

    f.cover->get<kq::PanelGroup>()->catchesInput = false;
    EXPECT_EQ(f.w.scene->input().click(f.centre()), f.button);
    EXPECT_EQ(f.fired, 1);

    // Catching is switched on again first, so that hiding alone explains why the click gets
    // through.
    f.cover->get<kq::PanelGroup>()->catchesInput = true;
    f.cover->hide();
    EXPECT_EQ(f.w.scene->input().click(f.centre()), f.button);
    EXPECT_EQ(f.fired, 2);

    f.button->hide();
    EXPECT_EQ(f.w.scene->input().click(f.centre()), nullptr);
    EXPECT_EQ(f.fired, 2);
}

TEST(InputRouting, ListenersHearEveryClickButtonsActOnlyWhileInteractable) {
    Fixture f;
    f.cover->hide();
    auto& clicks = f.button->add<Clicks>();
    f.button->get<kq::Button>()->interactable = false;
    // The click still finds the button's object and its listener hears it; only the button's own
    // action is held back.
    EXPECT_EQ(f.w.scene->input().click(f.centre()), f.button);
    EXPECT_EQ(clicks.heard, 1);
    EXPECT_EQ(f.fired, 0);
    f.button->get<kq::Button>()->interactable = true;
    f.w.scene->input().click(f.centre());
    EXPECT_EQ(clicks.heard, 2);
    EXPECT_EQ(f.fired, 1);
    // Outside the button: nothing.
    EXPECT_EQ(f.w.scene->input().click({10, 10}), nullptr);
}

TEST(InputRouting, AClickIsAPressAndAReleaseOnTheSameObjectInTheInputPhase) {
    Fixture f;
    f.cover->hide();
    f.w.scene->queuePointer({kq::PointerEvent::Kind::Down, f.centre()});
    f.w.scene->frame(0.016);
    // The pressed object is kept between frames, so that a release in a later frame can be matched
    // with it.
    EXPECT_EQ(f.w.scene->input().pressed(), f.button);
    EXPECT_EQ(f.fired, 0);
    f.w.scene->queuePointer({kq::PointerEvent::Kind::Up, f.centre()});
    f.w.scene->frame(0.016);
    EXPECT_EQ(f.fired, 1);
    // Pressed on the button, released elsewhere: no click.
    f.w.scene->queuePointer({kq::PointerEvent::Kind::Down, f.centre()});
    // Both events wait for the same frame and are taken in the order they were queued.
    f.w.scene->queuePointer({kq::PointerEvent::Kind::Up, {5, 5}});
    f.w.scene->frame(0.016);
    EXPECT_EQ(f.fired, 1);
}

}  // namespace
