#include "modes/modes_types.h"

#include <typeinfo>

#include "modes/victory_game.h"
#include "modes/wait_can.h"
#include "platform/clip_player.h"
#include "platform/panel_group.h"
#include "platform/sound_player.h"

namespace kavren {

void registerModesTypes(kq::Registry& r) {
    using V = VictoryGame;
    // Run-time values: content may leave them out, and the driver can still read them by name.
    const kq::FieldOptions runTime{.optional = true};
    const kq::FieldOptions answerButton{.with = {typeid(kq::ClipPlayer)}, .clips = {"ManWomTrue", "ManWomFalse"}};
    const kq::FieldOptions panel{.with = {typeid(kq::PanelGroup)}};
    // The arcade plays its hand-over fades on these two.
    const kq::FieldOptions stackedPanel{.with = {typeid(kq::PanelGroup), typeid(kq::ClipPlayer)},
                                        .clips = {"canFadee", "MenuFade"}};

    r.component<V>("VictoryGame")
        .needs<kq::SoundPlayer>()
        .field("QuestionAnswer", &V::QuestionAnswer)
        .field("Spawnquestion", &V::Spawnquestion)
        .field("ManBut", &V::ManBut, answerButton)
        .field("WomBut", &V::WomBut, answerButton)
        .field("YesBut", &V::YesBut, answerButton)
        .field("NoBut", &V::NoBut, answerButton)
        .field("CanMenu", &V::CanMenu, panel)
        .field("CanLose", &V::CanLose)
        .field("CanClassic", &V::CanClassic, panel)
        .field("CanMan", &V::CanMan, stackedPanel)
        .field("CanYes", &V::CanYes, stackedPanel)
        .field("CanArcade", &V::CanArcade, panel)
        .field("classicCircle", &V::classicCircle)
        .field("yesCircle", &V::yesCircle)
        .field("manCircle", &V::manCircle)
        .field("backArcade", &V::backArcade)
        .field("clipTrue", &V::clipTrue)
        .field("clipFalse", &V::clipFalse)
        .field("backButss", &V::backButss)
        .field("TextScore", &V::TextScore)
        .field("MaxScoreTest", &V::MaxScoreTest)
        .field("MaxScoreYes", &V::MaxScoreYes)
        .field("MaxScoreMan", &V::MaxScoreMan)
        .field("scoree", &V::scoree, runTime)
        .field("maxscoreTest", &V::maxscoreTest, runTime)
        .field("maxscoreYes", &V::maxscoreYes, runTime)
        .field("maxscoreMan", &V::maxscoreMan, runTime)
        .field("arcScore", &V::arcScore, runTime)
        .field("maxArcSCore", &V::maxArcSCore, runTime)
        .field("arcText", &V::arcText)
        .field("maxArcText", &V::maxArcText)
        .field("ArcadeBool", &V::ArcadeBool, runTime)
        .field("SpawnquestionYes", &V::SpawnquestionYes)
        .field("SpawnquestionMan", &V::SpawnquestionMan)
        .field("butts", &V::butts, answerButton)
        .field("randQ1", &V::randQ1, runTime)
        .field("randQ2", &V::randQ2, runTime)
        .field("randQ3", &V::randQ3, runTime)
        .field("questionsTestss", &V::questionsTestss)
        .field("questionsManWoman", &V::questionsManWoman)
        .field("questionsYesNo", &V::questionsYesNo)
        .op("OnClickPlay", &V::OnClickPlay)
        .op("OnClickPlayYes", &V::OnClickPlayYes)
        .op("OnClickPlayMan", &V::OnClickPlayMan)
        .op("PlayGame", &V::PlayGame)
        .op("questionsGenerate", &V::questionsGenerate)
        .op("questionsGenerateYes", &V::questionsGenerateYes)
        .op("questionsGenerateMan", &V::questionsGenerateMan)
        .op("ButtonAnswers", &V::ButtonAnswers)
        .op("ButtonAnswersYesT", &V::ButtonAnswersYesT)
        .op("ButtonAnswersYesF", &V::ButtonAnswersYesF)
        .op("ButtonAnswersManTT", &V::ButtonAnswersManTT)
        .op("ButtonAnswersManF", &V::ButtonAnswersManF)
        .op("ScoreUp", &V::ScoreUp)
        .op("CanRayBlock", &V::CanRayBlock)
        .op("CanRayOn", &V::CanRayOn)
        .op("Again", &V::Again)
        .op("Playy", &V::Playy)
        .op("Continue", &V::Continue)
        .op("Help", &V::Help)
        .op("ButtosActive", &V::ButtosActive)
        .op("SkipQuestion", &V::SkipQuestion)
        .op("SkipQuestionYes", &V::SkipQuestionYes)
        .op("SkipQuestionMan", &V::SkipQuestionMan)
        .op("ArcadePlay", &V::ArcadePlay)
        .op("ArcadeUp", &V::ArcadeUp)
        .op("OffScores", &V::OffScores)
        .op("ArcadeExit", &V::ArcadeExit)
        .op("ExitMenuTest", &V::ExitMenuTest)
        .op("ExitMenuYes", &V::ExitMenuYes)
        .op("ExitMenuMan", &V::ExitMenuMan);

    const kq::FieldOptions fades{.with = {typeid(kq::ClipPlayer)}, .clips = {"canFadee", "MenuFade"}};
    r.component<WaitCan>("WaitCan")
        .field("canvassss", &WaitCan::canvassss, fades)
        .field("canvasArc", &WaitCan::canvasArc, {.with = {typeid(kq::ClipPlayer)}, .clips = {"canFadee"}})
        .field("CanDelete", &WaitCan::CanDelete)
        .field("canMenu", &WaitCan::canMenu, panel)
        .field("canssss", &WaitCan::canssss, {.with = {typeid(kq::ClipPlayer)}, .clips = {"MenuFade"}})
        .op("CanACtive", &WaitCan::CanACtive)
        .op("CanACtiveArcade", &WaitCan::CanACtiveArcade)
        .op("Menuu", &WaitCan::Menuu)
        .op("ArcadeMenu", &WaitCan::ArcadeMenu);
}

}  // namespace kavren
