#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/launch.h"
#include "offline_ads/quiet_audio.h"
#include "platform/input_router.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "support/content_folder.h"

// The program's own frame loop over its offline ad network, played through launch() itself: the driver keeps a
// copy of the key rule of its own, so a driven test would not see this wiring.

namespace {

void pushKey(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void tap(kq::Scene& scene, const std::string& path) {
    scene.input().click(scene.find(path)->placement().world().center());
}

// On the test mode of the extra modes, whose Back key quits the game at once. While the start's full-screen ad is
// up the game's sound is quiet, keys 1-4 answer nothing and Escape does not quit; Escape closes the ad once it can
// be closed. With the ad gone, the same keys answer and quit, so they were heard.
TEST(LaunchAds, UnderAnAdTheGameIsQuietAndItsKeysReachOnlyTheAd) {
    const kqtest::ContentFolder scratch;
    kavren::app::Options o;
    o.dataDir = KQ_BUNDLED_DATA;
    o.prefsFile = (scratch.path() / "prefs.db").string();
    o.seed = 3;
    o.headless = true;
    constexpr long kFrames = 1500;
    o.frames = kFrames;

    enum class Stage { BeforeAd, AdUp, ClosingAd, AfterAd, Quitting };
    Stage stage = Stage::BeforeAd;
    long adFrame = 0;
    long lastFrame = 0;
    bool quietUnderAd = true;
    bool quietWithoutAd = false;
    bool escapeReachedGameUnderAd = false;
    std::vector<std::string> answers;  // the test answers' clips: a key that reached an answer
    std::vector<std::string> answersUnderAd;

    kavren::app::LaunchHooks hooks;
    hooks.presented = [&](kq::Scene& scene, long frame) {
        lastFrame = frame;
        if (frame == 1) {
            scene.clipObserver = [&](const kq::Object&, std::string_view clip) {
                if (clip == "ManWomTrue" || clip == "ManWomFalse") answers.emplace_back(clip);
            };
            tap(scene, "Canvas/MainMenu/ModesButton");
            tap(scene, "Canvas/ExtraModes/CanMenu/TestButton");
        }
        const bool adUp = scene.find("Ads/AdScreen")->shownInTree();
        const auto* audio = dynamic_cast<const kq::QuietAudio*>(&scene.services().audio);
        const bool quiet = audio != nullptr && audio->quiet();
        if (adUp) {
            quietUnderAd = quietUnderAd && quiet;
            escapeReachedGameUnderAd = escapeReachedGameUnderAd || scene.services().keys.held("escape");
        } else {
            quietWithoutAd = quietWithoutAd || quiet;
        }
        switch (stage) {
            case Stage::BeforeAd:
                if (!adUp) return;
                stage = Stage::AdUp;
                adFrame = frame;
                for (SDL_Keycode key : {SDLK_1, SDLK_2, SDLK_3, SDLK_4}) {
                    pushKey(key, true);
                    pushKey(key, false);
                }
                pushKey(SDLK_ESCAPE, true);
                return;
            case Stage::AdUp:
                if (frame == adFrame + 5) pushKey(SDLK_ESCAPE, false);
                if (frame == adFrame + 450) {  // 7.5 s: any ad of the start can be closed by now
                    answersUnderAd = answers;
                    pushKey(SDLK_ESCAPE, true);
                    stage = Stage::ClosingAd;
                }
                return;
            case Stage::ClosingAd:
                if (adUp) return;
                pushKey(SDLK_ESCAPE, false);
                pushKey(SDLK_1, true);
                pushKey(SDLK_1, false);
                stage = Stage::AfterAd;
                return;
            case Stage::AfterAd:
                if (answers.empty()) return;
                pushKey(SDLK_ESCAPE, true);
                stage = Stage::Quitting;
                return;
            case Stage::Quitting:
                return;
        }
    };
    EXPECT_EQ(kavren::app::launch(o, "kavren-quiz", hooks), 0);

    ASSERT_NE(adFrame, 0) << "no full-screen ad came at start";
    EXPECT_TRUE(quietUnderAd) << "the game's sound plays on under the ad";
    EXPECT_FALSE(quietWithoutAd);
    EXPECT_FALSE(escapeReachedGameUnderAd) << "Escape reached the game under the ad";
    EXPECT_TRUE(answersUnderAd.empty()) << "a key under the ad answered: " << answersUnderAd.front();
    EXPECT_TRUE(stage == Stage::AfterAd || stage == Stage::Quitting) << "Escape did not close the ad";
    EXPECT_EQ(answers.size(), 1u) << "key 1 answers once the ad has gone";
    EXPECT_EQ(stage, Stage::Quitting);
    EXPECT_LT(lastFrame, kFrames) << "Escape quits once the ad has gone";
}

}  // namespace
