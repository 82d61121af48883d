/*
 * Describes the picture quiz, the text quiz and the lose panel's menu button to the registry:
 * which fields content fills, which operations can be called, and what a linked object must carry.
 * What the two quizzes have in common is stated once, in a template that hands back its builder,
 * and each quiz then chains its own records and operations onto it. The clip names asked for here
 * are the ones the shared quiz steps play, so a clip renamed in one place must be renamed in the
 * other.
 */
#include "quiz/quiz_types.h"

#include "lang/language_system.h"
#include "platform/clip_player.h"
#include "platform/panel_group.h"
#include "platform/sound_player.h"
#include "quiz/kavren_game.h"
#include "quiz/kavren_question.h"
#include "quiz/lose_home.h"

namespace kavren {

namespace {

// What every four-answer quiz has, under the same names; each quiz then adds its own fields and operations.
template <class Q>
kq::Registry::Builder<Q> fourAnswerQuiz(kq::Registry& r, const char* name) {
    // Run-time values: content may give them a first value, and the driver reads them by name.
    const kq::FieldOptions count{.optional = true, .range = kq::ranges::kCount};
    // randQ is a position in the question pool, not a tally, so it gets a range of its own.
    const kq::FieldOptions drawn{.optional = true, .range = kq::ranges::kRecordIndex};
    // Judging an answer plays ButGren or ButRed on the pressed button's own object, so each button
    // needs a clip player that has both.
    const kq::FieldOptions answerButtons{.with = {typeid(kq::ClipPlayer)}, .clips = {"ButGren", "ButRed"}};
    // Entering play and leaving it play these two clips on the menu and switch its input catching,
    // hence both components.
    const kq::FieldOptions menuPanel{.with = {typeid(kq::PanelGroup), typeid(kq::ClipPlayer)},
                                     .clips = {"CanMenuAnim", "CanMenuAnimPlus"}};
    // Q must have every member named below, or the template does not compile for it.
    auto b = r.component<Q>(name);
    b.template needs<kq::SoundPlayer>()
        .field(KQ_MEMBER(Q, firee))
        .field(KQ_MEMBER(Q, MenuIm))
        .field(KQ_MEMBER(Q, diss))
        .field(KQ_MEMBER(Q, reverseDis))
        .field(KQ_MEMBER(Q, PersNames))
        .field(KQ_MEMBER(Q, TextScore))
        .field(KQ_MEMBER(Q, MaxScore))
        .field(KQ_MEMBER(Q, CanLose))
        .field(KQ_MEMBER(Q, CheckTrue), {.clips = {"checkTr"}})
        .field(KQ_MEMBER(Q, checKFalse), {.clips = {"false"}})
        .field(KQ_MEMBER(Q, CanvasTrue))
        .field(KQ_MEMBER(Q, clipTr))
        .field(KQ_MEMBER(Q, clipFl))
        .field(KQ_MEMBER(Q, butts), answerButtons)
        .field(KQ_MEMBER(Q, scoree), count)
        .field(KQ_MEMBER(Q, CanMenu), menuPanel)
        .field(KQ_MEMBER(Q, randQ), drawn)
        .field(KQ_MEMBER(Q, maxscore), count)
        .field(KQ_MEMBER(Q, kunai1))
        .field(KQ_MEMBER(Q, kunai2))
        .op(KQ_MEMBER(Q, PlayGame))
        .op(KQ_MEMBER(Q, OnClickPlay))
        .op(KQ_MEMBER(Q, ButtonAnswers))
        .op(KQ_MEMBER(Q, ScoreUp))
        .op(KQ_MEMBER(Q, ExitMenu))
        .op(KQ_MEMBER(Q, KunaiPos))
        .op(KQ_MEMBER(Q, Again))
        .op(KQ_MEMBER(Q, Continue))
        .op(KQ_MEMBER(Q, Help))
        .op(KQ_MEMBER(Q, SKippp))
        .op(KQ_MEMBER(Q, ButtosActive));
    // Returned so that the caller goes on describing the same component.
    return b;
}

}  // namespace

void registerQuizTypes(kq::Registry& r) {
    using G = KavrenGame;
    // The links and record banks are required here; only moneyyy may be left out, and it must lie
    // in the count range when given.
    fourAnswerQuiz<G>(r, "KavrenGame")
        .field(KQ_MEMBER(G, SpawnImage))
        .field(KQ_MEMBER(G, langg))
        .field(KQ_MEMBER(G, questions))
        .field(KQ_MEMBER(G, questionsRus))
        .field(KQ_MEMBER(G, moneyyy), {.optional = true, .range = kq::ranges::kCount})
        .field(KQ_MEMBER(G, montxt))
        .field(KQ_MEMBER(G, montxt2))
        .op(KQ_MEMBER(G, questionsGenerate))
        .op(KQ_MEMBER(G, questionsGenerateRus))
        .op(KQ_MEMBER(G, MoneyPlus))
        .op(KQ_MEMBER(G, MoneyBuy))
        .op(KQ_MEMBER(G, EndGame));

    using Q = KavrenQuestion;
    fourAnswerQuiz<Q>(r, "KavrenQuestion")
        .field(KQ_MEMBER(Q, SpawnText))
        .field(KQ_MEMBER(Q, questions))
        .field(KQ_MEMBER(Q, questionsEngl))
        // Held, never used: content may give them or leave them out.
        .field(KQ_MEMBER(Q, gamee), {.optional = true})
        .field(KQ_MEMBER(Q, langg), {.optional = true})
        .field(KQ_MEMBER(Q, montxt), {.optional = true})
        .op(KQ_MEMBER(Q, questionsGenerateEnglish))
        .op(KQ_MEMBER(Q, questionsGenerate));

    using H = LoseHome;
    // Neither link is marked optional, because BackToMenu calls through both without a null check.
    r.component<H>("LoseHome")
        .field(KQ_MEMBER(H, pictureQuiz))
        .field(KQ_MEMBER(H, textQuiz))
        .op(KQ_MEMBER(H, BackToMenu));
}

}  // namespace kavren
