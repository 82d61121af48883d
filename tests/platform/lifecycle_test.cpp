#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/scene.h"
#include "support/fakes.h"

namespace {

using Journal = std::vector<std::string>;

struct Recording : kq::Component {
    Journal* journal = nullptr;
    std::string tag;
    void note(const char* step) { journal->push_back(tag + "." + step); }
    void onCreate() override { note("create"); }
    void onStart() override { note("start"); }
    void onFrame() override { note("frame"); }
    void onQuit() override { note("quit"); }
};

Recording& recording(kq::Object& o, Journal& j, std::string tag) {
    auto& r = o.add<Recording>();
    r.journal = &j;
    r.tag = std::move(tag);
    return r;
}

// One fixture for the whole lifecycle: every creation before any start, both for hidden objects too; frame steps only
// for objects shown in the tree; quit steps once, hidden or not.
TEST(Lifecycle, CreationThenStartForAllFramesForShownQuitOnce) {
    kqtest::World w;
    Journal j;
    auto& a = w.object("a");
    auto& hiddenParent = w.object("hidden");
    hiddenParent.hide();
    auto& child = w.object("child", &hiddenParent);
    recording(a, j, "a");
    recording(child, j, "child");

    w.scene->begin();
    EXPECT_EQ(j, (Journal{"a.create", "child.create", "a.start", "child.start"}));
    j.clear();
    w.scene->begin();  // once only
    w.scene->frame(0.016);
    EXPECT_EQ(j, (Journal{"a.frame"}));
    j.clear();
    hiddenParent.show();
    w.scene->frame(0.016);
    EXPECT_EQ(j, (Journal{"a.frame", "child.frame"}));
    j.clear();
    hiddenParent.hide();
    w.scene->quit();
    w.scene->quit();
    EXPECT_EQ(j, (Journal{"a.quit", "child.quit"}));
}

// Steps that change the tree while it is walked: additions join at the end of the walk (and are created and
// started then), destructions take effect at the end of the walk, and destroying twice does nothing.
struct TreeChanger : kq::Component {
    Journal* journal = nullptr;
    kq::Object* victim = nullptr;
    bool done = false;
    void onFrame() override {
        if (done) return;
        done = true;
        auto& fresh = object().addChild("fresh");
        auto& r = fresh.add<Recording>();
        r.journal = journal;
        r.tag = "fresh";
        journal->push_back(object().child("fresh") ? "fresh visible now" : "fresh waits for the walk's end");
        victim->destroy();
        victim->destroy();
        journal->push_back(victim->shownInTree() ? "victim still shown" : "victim already gone from view");
    }
};

TEST(Lifecycle, TreeChangesDuringAWalkTakeEffectAtItsEnd) {
    kqtest::World w;
    Journal j;
    auto& changerObject = w.object("changer");
    auto& changer = changerObject.add<TreeChanger>();
    auto& victim = w.object("victim");
    recording(victim, j, "victim");
    changer.journal = &j;
    changer.victim = &victim;
    w.scene->begin();
    j.clear();

    w.scene->frame(0.016);
    EXPECT_EQ(j, (Journal{"fresh waits for the walk's end", "victim already gone from view", "fresh.create",
                          "fresh.start"}));
    EXPECT_NE(changerObject.child("fresh"), nullptr);
    EXPECT_EQ(w.scene->find("victim"), nullptr);
    j.clear();
    w.scene->frame(0.016);
    EXPECT_EQ(j, (Journal{"fresh.frame"}));
}

// The late step comes after the frame's sequences: a panel that a sequence puts up is stepped late in that very
// frame, before it is drawn, though its frame step had been passed over. Hidden or destroyed, it is not stepped.
struct LateReader : kq::Component {
    Journal* journal = nullptr;
    void onFrame() override { journal->push_back("frame"); }
    void onLateFrame() override { journal->push_back("late"); }
    bool stepsLate() const override { return true; }
};

struct ShowsLater : kq::Component {
    kq::Object* panel = nullptr;
    void onStart() override { run(ShowSoon()); }
    kq::Sequence ShowSoon() {
        co_await kq::seconds(0.02);
        panel->show();
    }
};

TEST(Lifecycle, ALateStepRunsInTheFrameASequenceShowsItsObject) {
    kqtest::World w;
    Journal j;
    auto& panel = w.object("panel");
    panel.hide();
    panel.add<LateReader>().journal = &j;
    w.object("shower").add<ShowsLater>().panel = &panel;
    w.scene->begin();
    w.scene->frame(0.016);
    EXPECT_TRUE(j.empty());
    w.scene->frame(0.016);
    EXPECT_EQ(j, Journal{"late"});
    j.clear();
    w.scene->frame(0.016);
    EXPECT_EQ(j, (Journal{"frame", "late"}));
    j.clear();
    panel.hide();
    w.scene->frame(0.016);
    panel.show();
    panel.destroy();
    w.scene->frame(0.016);
    EXPECT_TRUE(j.empty());
}

TEST(Lifecycle, FindByPathOrUniqueName) {
    kqtest::World w;
    auto& canvas = w.object("Canvas");
    auto& menu = w.object("Menu", &canvas);
    auto& play = w.object("Play", &menu);
    auto& other = w.object("Other", &canvas);
    w.object("Play", &other);
    EXPECT_EQ(w.scene->find("Canvas/Menu/Play"), &play);
    EXPECT_EQ(w.scene->find("Menu"), &menu);
    EXPECT_EQ(w.scene->find("Play"), nullptr) << "two objects carry that name";
    EXPECT_EQ(w.scene->find("Canvas/Nope"), nullptr);
    EXPECT_EQ(play.path(), "Canvas/Menu/Play");
}

}  // namespace
