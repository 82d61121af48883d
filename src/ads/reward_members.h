#pragma once

#include <cstdint>

#include "ads/placement_reward.h"
#include "ads/rewarded_video_reward.h"
#include "modes/victory_game.h"
#include "platform/object.h"
#include "quiz/kavren_game.h"
#include "quiz/kavren_question.h"

namespace kavren {

// The reward members: each is one kind of video and one operation of the controller it rewards, and a type of its
// own, registered under its design name in ads_types.cpp. AdsBuy, the one member with more to do, has its own file.

// A rewarded video of its own for one controller (`animee`); a reward calls `Grant` on it.
template <class Target, auto Grant, RewardedVideoReward::Press How>
class VideoReward final : public RewardedVideoReward {
public:
    Target* animee = nullptr;

    VideoReward() : RewardedVideoReward(How) {}

protected:
    void grant() override { (animee->*Grant)(); }
};

// A placement button for one controller (`target`, registered as HelpSkill or SkippSkill); its own video watched to
// the end calls `Grant` on it. It polls for the default placement every `WaitTenths` tenths of a second (a whole
// number: clang takes no floating-point template arguments yet).
template <class Target, auto Grant, int WaitTenths>
class PlacementButtonReward final : public PlacementReward {
public:
    Target* target = nullptr;
    std::int32_t valll2 = 0;

    PlacementButtonReward() : PlacementReward("Rewarded_Android", WaitTenths / 10.0) {}
    using PlacementReward::VVVVv;

protected:
    std::int32_t& requestFlag() override { return valll2; }
    void grant() override { (target->*Grant)(); }
};

// The lose panel both quizzes share: whichever quiz's panel is shown goes on with its run. Each panel is asked on its
// own: with both shown, both quizzes continue, the picture quiz first.
inline void continueShownQuiz(KavrenGame& picture, const kq::Object& picturePanel, KavrenQuestion& text,
                              const kq::Object& textPanel) {
    if (picturePanel.shownSelf()) picture.startContinueAds();
    if (textPanel.shownSelf()) text.startContinueAds();
}

// A rewarded video of the picture quiz, the text quiz or the extra modes, waiting for its video by polling (the
// quizzes) or not (the extra modes).
template <class Target, auto Grant>
using PollingVideo = VideoReward<Target, Grant, RewardedVideoReward::Press::Polling>;
template <class Target, auto Grant>
using DirectVideo = VideoReward<Target, Grant, RewardedVideoReward::Press::Direct>;

using HelpMob = PollingVideo<KavrenGame, &KavrenGame::Help>;                // picture quiz: two wrong names go
using HelpMob1 = PollingVideo<KavrenGame, &KavrenGame::SKippp>;             // picture quiz: a new question
using HelpMob3 = PollingVideo<KavrenQuestion, &KavrenQuestion::Help>;       // text quiz: two wrong answers go
using HelpMob4 = PollingVideo<KavrenQuestion, &KavrenQuestion::SKippp>;     // text quiz: a new question
// The text quiz's own continue, in the lose panel's corner: every reward its ad earns goes on with the run.
using HelpMob5 =
    VideoReward<KavrenQuestion, &KavrenQuestion::startContinueAds, RewardedVideoReward::Press::DirectWithoutFlag>;
using HelpMob6 = DirectVideo<VictoryGame, &VictoryGame::Help>;              // test mode: two wrong answers go
using HelpMob7 = DirectVideo<VictoryGame, &VictoryGame::SkipQuestion>;      // test mode: the next question
using HelpMob8 = DirectVideo<VictoryGame, &VictoryGame::SkipQuestionYes>;   // yes/no: the next statement
using HelpMob9 = DirectVideo<VictoryGame, &VictoryGame::SkipQuestionMan>;   // man/woman: the next question
using HelpMob10 = DirectVideo<VictoryGame, &VictoryGame::Continue>;         // extra modes: the run goes on

using RewardedAdsScript = PlacementButtonReward<KavrenGame, &KavrenGame::Help, 5>;       // picture quiz, "★ 50 : 50"
using RewardQuetion = PlacementButtonReward<KavrenQuestion, &KavrenQuestion::Help, 5>;   // text quiz, "★ 50 : 50"
using SkipQuestion = PlacementButtonReward<KavrenQuestion, &KavrenQuestion::SKippp, 5>;  // text quiz, "★ »"
// The picture quiz's "★ »": it waits three times as long as the others for the default placement.
using SkipSkill = PlacementButtonReward<KavrenGame, &KavrenGame::SKippp, 15>;

// The continue video of the shared lose panel.
class HelpMob2 final : public RewardedVideoReward {
public:
    KavrenGame* animee = nullptr;
    KavrenQuestion* animee2 = nullptr;
    kq::Object* Can1 = nullptr;  // the picture quiz's panel
    kq::Object* Can2 = nullptr;  // the text quiz's panel

    HelpMob2() : RewardedVideoReward(Press::Polling) {}

protected:
    void grant() override { continueShownQuiz(*animee, *Can1, *animee2, *Can2); }
};

// The continue button of the shared lose panel.
class ContinueReward final : public PlacementReward {
public:
    KavrenQuestion* contrrr2 = nullptr;
    KavrenGame* contrrr1 = nullptr;
    kq::Object* CanvasGame = nullptr;
    kq::Object* CanvasQuestion = nullptr;
    std::int32_t valll2 = 0;

    ContinueReward() : PlacementReward("Rewarded_Android", 0.5) {}
    using PlacementReward::VVVVv;

protected:
    std::int32_t& requestFlag() override { return valll2; }
    void grant() override { continueShownQuiz(*contrrr1, *CanvasGame, *contrrr2, *CanvasQuestion); }
};

}  // namespace kavren
