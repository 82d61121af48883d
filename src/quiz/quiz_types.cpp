#include "quiz/quiz_types.h"

#include <typeinfo>

#include "lang/language_system.h"
#include "platform/clip_player.h"
#include "platform/panel_group.h"
#include "platform/sound_player.h"
#include "quiz/kavren_game.h"
#include "quiz/kavren_question.h"

namespace kavren {

namespace {

// Run-time values: content may leave them out; the driver and authors read them by name.
constexpr kq::FieldOptions kRunTime{.optional = true};

const kq::FieldOptions kAnswerButtons{.with = {typeid(kq::ClipPlayer)}, .clips = {"ButGren", "ButRed"}};
const kq::FieldOptions kMenuPanel{.with = {typeid(kq::PanelGroup), typeid(kq::ClipPlayer)},
                                  .clips = {"CanMenuAnim", "CanMenuAnimPlus"}};
const kq::FieldOptions kRightMark{.clips = {"checkTr"}};
const kq::FieldOptions kWrongMark{.clips = {"false"}};

}  // namespace

void registerQuizTypes(kq::Registry& r) {
    using G = KavrenGame;
    r.component<G>("KavrenGame")
        .needs<kq::SoundPlayer>()
        .field("firee", &G::firee)
        .field("MenuIm", &G::MenuIm)
        .field("diss", &G::diss)
        .field("reverseDis", &G::reverseDis)
        .field("PersNames", &G::PersNames)
        .field("SpawnImage", &G::SpawnImage)
        .field("TextScore", &G::TextScore)
        .field("MaxScore", &G::MaxScore)
        .field("CanLose", &G::CanLose)
        .field("CheckTrue", &G::CheckTrue, kRightMark)
        .field("checKFalse", &G::checKFalse, kWrongMark)
        .field("CanvasTrue", &G::CanvasTrue)
        .field("clipTr", &G::clipTr)
        .field("clipFl", &G::clipFl)
        .field("butts", &G::butts, kAnswerButtons)
        .field("scoree", &G::scoree, kRunTime)
        .field("langg", &G::langg)
        .field("CanMenu", &G::CanMenu, kMenuPanel)
        .field("randQ", &G::randQ, kRunTime)
        .field("maxscore", &G::maxscore, kRunTime)
        .field("kunai1", &G::kunai1)
        .field("kunai2", &G::kunai2)
        .field("questions", &G::questions)
        .field("questionsRus", &G::questionsRus)
        .field("moneyyy", &G::moneyyy, kRunTime)
        .field("montxt", &G::montxt)
        .field("montxt2", &G::montxt2)
        .op("PlayGame", &G::PlayGame)
        .op("OnClickPlay", &G::OnClickPlay)
        .op("questionsGenerate", &G::questionsGenerate)
        .op("questionsGenerateRus", &G::questionsGenerateRus)
        .op("ButtonAnswers", &G::ButtonAnswers)
        .op("ScoreUp", &G::ScoreUp)
        .op("MoneyPlus", &G::MoneyPlus)
        .op("MoneyBuy", &G::MoneyBuy)
        .op("ExitMenu", &G::ExitMenu)
        .op("KunaiPos", &G::KunaiPos)
        .op("Again", &G::Again)
        .op("Continue", &G::Continue)
        .op("Help", &G::Help)
        .op("SKippp", &G::SKippp)
        .op("ButtosActive", &G::ButtosActive)
        .op("EndGame", &G::EndGame);

    using Q = KavrenQuestion;
    r.component<Q>("KavrenQuestion")
        .needs<kq::SoundPlayer>()
        .field("firee", &Q::firee)
        .field("MenuIm", &Q::MenuIm)
        .field("diss", &Q::diss)
        .field("reverseDis", &Q::reverseDis)
        .field("PersNames", &Q::PersNames)
        .field("SpawnText", &Q::SpawnText)
        .field("TextScore", &Q::TextScore)
        .field("MaxScore", &Q::MaxScore)
        .field("CanLose", &Q::CanLose)
        .field("CheckTrue", &Q::CheckTrue, kRightMark)
        .field("checKFalse", &Q::checKFalse, kWrongMark)
        .field("CanvasTrue", &Q::CanvasTrue)
        .field("clipTr", &Q::clipTr)
        .field("clipFl", &Q::clipFl)
        .field("butts", &Q::butts, kAnswerButtons)
        .field("scoree", &Q::scoree, kRunTime)
        .field("kunai1", &Q::kunai1)
        .field("kunai2", &Q::kunai2)
        .field("CanMenu", &Q::CanMenu, kMenuPanel)
        .field("randQ", &Q::randQ, kRunTime)
        .field("maxscore", &Q::maxscore, kRunTime)
        .field("questions", &Q::questions)
        .field("questionsEngl", &Q::questionsEngl)
        // Held, never used: content may give them or leave them out.
        .field("gamee", &Q::gamee, {.optional = true})
        .field("langg", &Q::langg, {.optional = true})
        .field("montxt", &Q::montxt, {.optional = true})
        .op("PlayGame", &Q::PlayGame)
        .op("OnClickPlay", &Q::OnClickPlay)
        .op("questionsGenerateEnglish", &Q::questionsGenerateEnglish)
        .op("questionsGenerate", &Q::questionsGenerate)
        .op("ButtonAnswers", &Q::ButtonAnswers)
        .op("ScoreUp", &Q::ScoreUp)
        .op("ExitMenu", &Q::ExitMenu)
        .op("KunaiPos", &Q::KunaiPos)
        .op("Again", &Q::Again)
        .op("Continue", &Q::Continue)
        .op("Help", &Q::Help)
        .op("SKippp", &Q::SKippp)
        .op("ButtosActive", &Q::ButtosActive);
}

}  // namespace kavren
