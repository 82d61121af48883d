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
        .field(KQ_MEMBER(G, firee))
        .field(KQ_MEMBER(G, MenuIm))
        .field(KQ_MEMBER(G, diss))
        .field(KQ_MEMBER(G, reverseDis))
        .field(KQ_MEMBER(G, PersNames))
        .field(KQ_MEMBER(G, SpawnImage))
        .field(KQ_MEMBER(G, TextScore))
        .field(KQ_MEMBER(G, MaxScore))
        .field(KQ_MEMBER(G, CanLose))
        .field(KQ_MEMBER(G, CheckTrue), kRightMark)
        .field(KQ_MEMBER(G, checKFalse), kWrongMark)
        .field(KQ_MEMBER(G, CanvasTrue))
        .field(KQ_MEMBER(G, clipTr))
        .field(KQ_MEMBER(G, clipFl))
        .field(KQ_MEMBER(G, butts), kAnswerButtons)
        .field(KQ_MEMBER(G, scoree), kRunTime)
        .field(KQ_MEMBER(G, langg))
        .field(KQ_MEMBER(G, CanMenu), kMenuPanel)
        .field(KQ_MEMBER(G, randQ), kRunTime)
        .field(KQ_MEMBER(G, maxscore), kRunTime)
        .field(KQ_MEMBER(G, kunai1))
        .field(KQ_MEMBER(G, kunai2))
        .field(KQ_MEMBER(G, questions))
        .field(KQ_MEMBER(G, questionsRus))
        .field(KQ_MEMBER(G, moneyyy), kRunTime)
        .field(KQ_MEMBER(G, montxt))
        .field(KQ_MEMBER(G, montxt2))
        .op(KQ_MEMBER(G, PlayGame))
        .op(KQ_MEMBER(G, OnClickPlay))
        .op(KQ_MEMBER(G, questionsGenerate))
        .op(KQ_MEMBER(G, questionsGenerateRus))
        .op(KQ_MEMBER(G, ButtonAnswers))
        .op(KQ_MEMBER(G, ScoreUp))
        .op(KQ_MEMBER(G, MoneyPlus))
        .op(KQ_MEMBER(G, MoneyBuy))
        .op(KQ_MEMBER(G, ExitMenu))
        .op(KQ_MEMBER(G, KunaiPos))
        .op(KQ_MEMBER(G, Again))
        .op(KQ_MEMBER(G, Continue))
        .op(KQ_MEMBER(G, Help))
        .op(KQ_MEMBER(G, SKippp))
        .op(KQ_MEMBER(G, ButtosActive))
        .op(KQ_MEMBER(G, EndGame));

    using Q = KavrenQuestion;
    r.component<Q>("KavrenQuestion")
        .needs<kq::SoundPlayer>()
        .field(KQ_MEMBER(Q, firee))
        .field(KQ_MEMBER(Q, MenuIm))
        .field(KQ_MEMBER(Q, diss))
        .field(KQ_MEMBER(Q, reverseDis))
        .field(KQ_MEMBER(Q, PersNames))
        .field(KQ_MEMBER(Q, SpawnText))
        .field(KQ_MEMBER(Q, TextScore))
        .field(KQ_MEMBER(Q, MaxScore))
        .field(KQ_MEMBER(Q, CanLose))
        .field(KQ_MEMBER(Q, CheckTrue), kRightMark)
        .field(KQ_MEMBER(Q, checKFalse), kWrongMark)
        .field(KQ_MEMBER(Q, CanvasTrue))
        .field(KQ_MEMBER(Q, clipTr))
        .field(KQ_MEMBER(Q, clipFl))
        .field(KQ_MEMBER(Q, butts), kAnswerButtons)
        .field(KQ_MEMBER(Q, scoree), kRunTime)
        .field(KQ_MEMBER(Q, kunai1))
        .field(KQ_MEMBER(Q, kunai2))
        .field(KQ_MEMBER(Q, CanMenu), kMenuPanel)
        .field(KQ_MEMBER(Q, randQ), kRunTime)
        .field(KQ_MEMBER(Q, maxscore), kRunTime)
        .field(KQ_MEMBER(Q, questions))
        .field(KQ_MEMBER(Q, questionsEngl))
        // Held, never used: content may give them or leave them out.
        .field(KQ_MEMBER(Q, gamee), {.optional = true})
        .field(KQ_MEMBER(Q, langg), {.optional = true})
        .field(KQ_MEMBER(Q, montxt), {.optional = true})
        .op(KQ_MEMBER(Q, PlayGame))
        .op(KQ_MEMBER(Q, OnClickPlay))
        .op(KQ_MEMBER(Q, questionsGenerateEnglish))
        .op(KQ_MEMBER(Q, questionsGenerate))
        .op(KQ_MEMBER(Q, ButtonAnswers))
        .op(KQ_MEMBER(Q, ScoreUp))
        .op(KQ_MEMBER(Q, ExitMenu))
        .op(KQ_MEMBER(Q, KunaiPos))
        .op(KQ_MEMBER(Q, Again))
        .op(KQ_MEMBER(Q, Continue))
        .op(KQ_MEMBER(Q, Help))
        .op(KQ_MEMBER(Q, SKippp))
        .op(KQ_MEMBER(Q, ButtosActive));
}

}  // namespace kavren
