/*
 * Describes three components to the kq registry so that content can fill their fields and call
 * their methods. VictoryGame holds the quizzes, WaitCan moves the panels, and LoseHomeModes joins
 * the two for the lose panel. Beside its name a field may carry options for the component its
 * object must hold and the clips it must have, and these follow what the methods do with that
 * object. A method that starts playing another clip on a field needs that clip listed here as
 * well.
 */
#include "modes/modes_types.h"

#include <typeinfo>

#include "modes/victory_game.h"
#include "modes/lose_home_modes.h"
#include "modes/wait_can.h"
#include "platform/clip_player.h"
#include "platform/panel_group.h"
#include "platform/sound_player.h"

namespace kavren {

void registerModesTypes(kq::Registry& r) {
    using V = VictoryGame;
    // Run-time values: content may leave them out or give them a first value, and the driver reads them by name.
    const kq::FieldOptions runTime{.optional = true};
    // A best score given by content lasts only until onStart(), which reads it over from the
    // store; scoree and arcScore keep a given first value past that point.
    const kq::FieldOptions count{.optional = true, .range = kq::ranges::kCount};
    // These are pool indices. A value from content is replaced by the first draw() unless that
    // mode's bank is empty.
    const kq::FieldOptions drawn{.optional = true, .range = kq::ranges::kRecordIndex};
    // The pressed button's own object plays one of the two clips: ManWomTrue for a right answer,
    // ManWomFalse for a miss.
    const kq::FieldOptions answerButton{.with = {typeid(kq::ClipPlayer)}, .clips = {"ManWomTrue", "ManWomFalse"}};
    // For the panels handed to screen::catchInput. CanLose goes without it, as it is only shown
    // and hidden and has to take taps while the others are blocked.
    const kq::FieldOptions panel{.with = {typeid(kq::PanelGroup)}};
    // The arcade plays its hand-over fades on these two.
    const kq::FieldOptions stackedPanel{.with = {typeid(kq::PanelGroup), typeid(kq::ClipPlayer)},
                                        .clips = {"canFadee", "MenuFade"}};

    // The answer sounds are played through the component itself, hence the SoundPlayer. The pools
    // and current-record pointers are not fields, because play() and draw() derive them from the
    // question arrays.
    r.component<V>("VictoryGame")
        .needs<kq::SoundPlayer>()
        .field(KQ_MEMBER(V, QuestionAnswer))
        .field(KQ_MEMBER(V, Spawnquestion))
        .field(KQ_MEMBER(V, ManBut), answerButton)
        .field(KQ_MEMBER(V, WomBut), answerButton)
        .field(KQ_MEMBER(V, YesBut), answerButton)
        .field(KQ_MEMBER(V, NoBut), answerButton)
        .field(KQ_MEMBER(V, CanMenu), panel)
        .field(KQ_MEMBER(V, CanLose))
        .field(KQ_MEMBER(V, CanClassic), panel)
        .field(KQ_MEMBER(V, CanMan), stackedPanel)
        .field(KQ_MEMBER(V, CanYes), stackedPanel)
        .field(KQ_MEMBER(V, CanArcade), panel)
        .field(KQ_MEMBER(V, classicCircle))
        .field(KQ_MEMBER(V, yesCircle))
        .field(KQ_MEMBER(V, manCircle))
        .field(KQ_MEMBER(V, backArcade))
        .field(KQ_MEMBER(V, clipTrue))
        .field(KQ_MEMBER(V, clipFalse))
        .field(KQ_MEMBER(V, backButss))
        .field(KQ_MEMBER(V, TextScore))
        .field(KQ_MEMBER(V, MaxScoreTest))
        .field(KQ_MEMBER(V, MaxScoreYes))
        .field(KQ_MEMBER(V, MaxScoreMan))
        .field(KQ_MEMBER(V, maxWord), {.nonEmpty = true})
        .field(KQ_MEMBER(V, scoree), count)
        .field(KQ_MEMBER(V, maxscoreTest), count)
        .field(KQ_MEMBER(V, maxscoreYes), count)
        .field(KQ_MEMBER(V, maxscoreMan), count)
        .field(KQ_MEMBER(V, arcScore), count)
        .field(KQ_MEMBER(V, maxArcSCore), count)
        .field(KQ_MEMBER(V, arcText))
        .field(KQ_MEMBER(V, maxArcText))
        .field(KQ_MEMBER(V, ArcadeBool), runTime)
        .field(KQ_MEMBER(V, SpawnquestionYes))
        .field(KQ_MEMBER(V, SpawnquestionMan))
        .field(KQ_MEMBER(V, butts), answerButton)
        .field(KQ_MEMBER(V, randQ1), drawn)
        .field(KQ_MEMBER(V, randQ2), drawn)
        .field(KQ_MEMBER(V, randQ3), drawn)
        .field(KQ_MEMBER(V, questionsTestss))
        .field(KQ_MEMBER(V, questionsManWoman))
        .field(KQ_MEMBER(V, questionsYesNo))
        .op(KQ_MEMBER(V, OnClickPlay))
        .op(KQ_MEMBER(V, OnClickPlayYes))
        .op(KQ_MEMBER(V, OnClickPlayMan))
        .op(KQ_MEMBER(V, PlayGame))
        .op(KQ_MEMBER(V, questionsGenerate))
        .op(KQ_MEMBER(V, questionsGenerateYes))
        .op(KQ_MEMBER(V, questionsGenerateMan))
        .op(KQ_MEMBER(V, ButtonAnswers))
        .op(KQ_MEMBER(V, ButtonAnswersYesT))
        .op(KQ_MEMBER(V, ButtonAnswersYesF))
        .op(KQ_MEMBER(V, ButtonAnswersManTT))
        .op(KQ_MEMBER(V, ButtonAnswersManF))
        .op(KQ_MEMBER(V, ScoreUp))
        .op(KQ_MEMBER(V, CanRayBlock))
        .op(KQ_MEMBER(V, CanRayOn))
        .op(KQ_MEMBER(V, Again))
        .op(KQ_MEMBER(V, Playy))
        .op(KQ_MEMBER(V, Continue))
        .op(KQ_MEMBER(V, Help))
        .op(KQ_MEMBER(V, ButtosActive))
        .op(KQ_MEMBER(V, SkipQuestion))
        .op(KQ_MEMBER(V, SkipQuestionYes))
        .op(KQ_MEMBER(V, SkipQuestionMan))
        .op(KQ_MEMBER(V, ArcadePlay))
        .op(KQ_MEMBER(V, ArcadeUp))
        .op(KQ_MEMBER(V, OffScores))
        .op(KQ_MEMBER(V, ArcadeExit))
        .op(KQ_MEMBER(V, ExitMenuTest))
        .op(KQ_MEMBER(V, ExitMenuYes))
        .op(KQ_MEMBER(V, ExitMenuMan));

    // CanACtive() fades canvassss in and Menuu() fades it out, so it needs both clips. Further
    // down, canvasArc is only faded in and the canssss panels are only faded out, so each lists
    // one.
    const kq::FieldOptions fades{.with = {typeid(kq::ClipPlayer)}, .clips = {"canFadee", "MenuFade"}};
    r.component<WaitCan>("WaitCan")
        .field(KQ_MEMBER(WaitCan, canvassss), fades)
        .field(KQ_MEMBER(WaitCan, canvasArc), {.with = {typeid(kq::ClipPlayer)}, .clips = {"canFadee"}})
        .field(KQ_MEMBER(WaitCan, CanDelete))
        .field(KQ_MEMBER(WaitCan, canMenu), panel)
        .field(KQ_MEMBER(WaitCan, canssss), {.with = {typeid(kq::ClipPlayer)}, .clips = {"MenuFade"}})
        .op(KQ_MEMBER(WaitCan, CanACtive))
        .op(KQ_MEMBER(WaitCan, CanACtiveArcade))
        .op(KQ_MEMBER(WaitCan, Menuu))
        .op(KQ_MEMBER(WaitCan, ArcadeMenu));
    using H = LoseHomeModes;
    // The fades are separate fields because Menuu() hides the CanDelete of the WaitCan it is
    // called on, so BackToMenu() has to pick the one that belongs to the mode that missed.
    r.component<H>("LoseHomeModes")
        .field(KQ_MEMBER(H, extraModes))
        .field(KQ_MEMBER(H, testFade))
        .field(KQ_MEMBER(H, yesFade))
        .field(KQ_MEMBER(H, manFade))
        .field(KQ_MEMBER(H, arcadeFade))
        .op(KQ_MEMBER(H, BackToMenu));
}

}  // namespace kavren
