/*
 * Runs three quizzes and the arcade that chains them, with the shared per-mode steps written once
 * as templates over a Mode row. play() refills a pool from its content array and draw() puts one
 * record on screen. A right answer starts WaitFade(), which drops the answered record and draws
 * the next; a miss blocks the panels' input and brings up CanLose, after which Again() or
 * Continue() refills the pools and unblocks the panels. ArcadeBool decides whether scoree or
 * arcScore counts. Single-mode bests are stored on leaving the mode, an arcade best as soon as it
 * is beaten.
 */
#include "modes/victory_game.h"

#include <limits>
#include <string>
#include <type_traits>

#include "content/answer_shuffle.h"
#include "content/keys.h"
#include "platform/scene.h"
#include "ui/screen_steps.h"

namespace kavren {

template <class Record>
struct VictoryGame::Mode {
    QuestionPool<Record> VictoryGame::*pool;
    std::vector<Record> VictoryGame::*records;
    // draw() sets this together with drawn, and the pair must stay in step: removal takes the
    // index and the record it is expected to name.
    const Record* VictoryGame::*current;
    std::int32_t VictoryGame::*drawn;  // the pool index of the current record
    kq::Label* VictoryGame::*prompt;
    std::string Record::*question;
    bool VictoryGame::*nextPending;
    void (VictoryGame::*arcadeNext)();
    const char* bestKey;
    // The best as last read from the store; during a run the label may already show a higher
    // score.
    std::int32_t VictoryGame::*best;
    kq::Label* VictoryGame::*bestLabel;
    std::size_t scoreLabel;  // its entry of TextScore
};

using V = VictoryGame;

// In each row arcadeNext names the panel that follows this quiz in the arcade, and scoreLabel has
// to agree with the order of TextScore.
const V::Mode<ModTests> V::kTest{
    .pool = &V::qList, .records = &V::questionsTestss, .current = &V::currentQ, .drawn = &V::randQ1,
    .prompt = &V::Spawnquestion, .question = &ModTests::questionnnTest, .nextPending = &V::nextTestPending,
    .arcadeNext = &V::arcadeToMan,
    .bestKey = keys::ScoreTest, .best = &V::maxscoreTest, .bestLabel = &V::MaxScoreTest, .scoreLabel = 0};
// Man/woman draws into randQ3 and yes/no into randQ2, so the numbers do not follow the arcade's
// order.
const V::Mode<ModManWoman> V::kMan{
    .pool = &V::qListMan, .records = &V::questionsManWoman, .current = &V::currentQMan, .drawn = &V::randQ3,
    .prompt = &V::SpawnquestionMan, .question = &ModManWoman::questionnnMan, .nextPending = &V::nextManPending,
    .arcadeNext = &V::arcadeToYes,
    .bestKey = keys::ScoreMan, .best = &V::maxscoreMan, .bestLabel = &V::MaxScoreMan, .scoreLabel = 1};
const V::Mode<ModYesNo> V::kYes{
    .pool = &V::qListYes, .records = &V::questionsYesNo, .current = &V::currentQYes, .drawn = &V::randQ2,
    .prompt = &V::SpawnquestionYes, .question = &ModYesNo::questionnnYes, .nextPending = &V::nextYesPending,
    .arcadeNext = &V::arcadeToTest,
    .bestKey = keys::ScoreYes, .best = &V::maxscoreYes, .bestLabel = &V::MaxScoreYes, .scoreLabel = 2};

// Every mode with a non-empty bank gets its first question here, before the player opens any
// panel. The bests are read afterwards and do not depend on the draws.
void VictoryGame::onStart() {
    OnClickPlay();
    OnClickPlayYes();
    OnClickPlayMan();
    readBest(kTest);
    readBest(kMan);
    readBest(kYes);
    maxArcSCore = services().store.get(keys::ScoreArc);
    showBest(maxArcText, maxArcSCore);
}

void VictoryGame::onFrame() {
    // The phone's Back key leaves the game from this screen, at once and without saving.
    if (services().keys.held("escape")) services().app.quit();
}

// --- pools and draws ---------------------------------------------------------------------------------------------

void VictoryGame::OnClickPlay() { play(kTest); }
void VictoryGame::OnClickPlayYes() { play(kYes); }
void VictoryGame::OnClickPlayMan() { play(kMan); }
void VictoryGame::PlayGame() { OnClickPlay(); }
void VictoryGame::questionsGenerate() { draw(kTest); }
void VictoryGame::questionsGenerateYes() { draw(kYes); }
void VictoryGame::questionsGenerateMan() { draw(kMan); }

// Starts the mode over with its whole bank: questions already answered or skipped can come up
// again.
template <class Record>
void VictoryGame::play(const Mode<Record>& m) {
    (this->*m.pool).build(this->*m.records);
    draw(m);
}

// Picks a random record from what is left in the pool and shows it. The record stays in the pool
// until it is answered or skipped, so drawing alone uses nothing up.
template <class Record>
void VictoryGame::draw(const Mode<Record>& m) {
    auto& pool = this->*m.pool;
    // With nothing left, the last question stays on screen and its record and index stay set, so
    // the current pointer is null only if the bank was empty from the start.
    if (pool.empty()) {
        services().log.line("You Win");
        return;
    }
    this->*m.drawn = services().random.range(0, pool.count());
    const Record* record = pool.at(this->*m.drawn);
    this->*m.current = record;
    (this->*m.prompt)->setText(record->*m.question);
    // Only the test has four answer labels to fill; the other records never instantiate this
    // branch.
    if constexpr (std::is_same_v<Record, ModTests>) shuffleAnswers(record->answersTest, QuestionAnswer, services().random);
}

// --- answers -----------------------------------------------------------------------------------------------------

void VictoryGame::ButtonAnswers(int index) {
    // The index comes from outside, so it is checked while still signed; a negative one would turn
    // into a huge value in the cast below.
    if (index < 0 || index >= static_cast<int>(butts.size())) return;
    // An empty bank never drew a question: there is nothing to judge.
    if (currentQ == nullptr || nextTestPending) return;
    const auto at = static_cast<std::size_t>(index);
    // The record keeps the right answer first and the labels show the answers shuffled, so a press
    // is judged by its text, not its index. If the labels read C, A, D, B and the record starts
    // with A, button 1 is right.
    const std::string& right = currentQ->answersTest[0];
    kq::Object& pressed = butts[at]->object();

    if (QuestionAnswer[at]->text() == right) {
        screen::playSound(*this, clipTrue);
        if (!ArcadeBool) {
            ScoreUp();
            // Only the label moves here. With a best of 5 and scoree going from 5 to 6 it shows 6,
            // while maxscoreTest stays 5 until leave() stores the score.
            if (scoree > maxscoreTest) showBest(MaxScoreTest, scoree);
        }
        screen::playClip(pressed, "ManWomTrue");
        nextTestPending = true;
        run(WaitFade(kTest, currentQ));
        return;
    }

    if (!ArcadeBool && scoree > maxscoreTest) showBest(MaxScoreTest, scoree);
    // A miss sets no pending flag; blocking the panels is what holds off further presses until the
    // lose panel appears.
    CanRayBlock();
    screen::playSound(*this, clipFalse);
    run(CanActiveLose());
    // Points out the right answer beside the wrong press. The clip belongs to the label's parent,
    // while the pressed button plays its own.
    for (kq::Label* label : QuestionAnswer) {
        if (label->text() == right) screen::playClip(*label->object().parent(), "TrueAnswer");
    }
    screen::playClip(pressed, "ManWomFalse");
    services().log.line("Lose");
}

// Each button has its own truth flag in the record, entry 0 for this one and entry 1 for the
// other, so no text is compared.
void VictoryGame::ButtonAnswersYesT() {
    if (currentQYes != nullptr) answerTruth(kYes, currentQYes->answersYes[0], *YesBut);
}

void VictoryGame::ButtonAnswersYesF() {
    if (currentQYes != nullptr) answerTruth(kYes, currentQYes->answersYes[1], *NoBut);
}

void VictoryGame::ButtonAnswersManTT() {
    if (currentQMan != nullptr) answerTruth(kMan, currentQMan->answersMan[0], *ManBut);
}

void VictoryGame::ButtonAnswersManF() {
    if (currentQMan != nullptr) answerTruth(kMan, currentQMan->answersMan[1], *WomBut);
}

// The counterpart of ButtonAnswers() for the two-button quizzes: same scoring, sounds and waits,
// but the caller has already worked out whether the press was right, and no other button is lit
// after a miss.
template <class Record>
void VictoryGame::answerTruth(const Mode<Record>& m, bool right, kq::Object& pressed) {
    if (this->*m.nextPending) return;
    const std::int32_t best = this->*m.best;
    kq::Label* bestLabel = this->*m.bestLabel;
    if (right) {
        screen::playSound(*this, clipTrue);
        if (!ArcadeBool) {
            ScoreUp();
            if (scoree > best) showBest(bestLabel, scoree);
        }
        screen::playClip(pressed, "ManWomTrue");
        // Must be set before the sequence starts waiting, or a second press within the half second
        // would score the same question again.
        this->*m.nextPending = true;
        run(WaitFade(m, this->*m.current));
        return;
    }
    if (!ArcadeBool && scoree > best) showBest(bestLabel, scoree);
    CanRayBlock();
    screen::playSound(*this, clipFalse);
    screen::playClip(pressed, "ManWomFalse");
    run(CanActiveLose());
}

// Content may call these at will, so each count stops at the largest whole number rather than overflow.
void VictoryGame::ScoreUp() {
    // At the limit the score stays put, and the labels are still rewritten with it.
    if (scoree < std::numeric_limits<std::int32_t>::max()) ++scoree;
    for (kq::Label* label : TextScore) label->setText(std::to_string(scoree));
}

// --- sequences ---------------------------------------------------------------------------------------------------

template <class Record>
kq::Sequence VictoryGame::WaitFade(const Mode<Record>& m, const Record* answered) {
    // Leaves time for the right-answer clip. The row is held by reference across the wait, which
    // works because the rows are static constants.
    co_await kq::seconds(0.5);
    this->*m.nextPending = false;
    // Read after the wait, so leaving the arcade within that half second means no hand-over and no
    // arcade point.
    if (ArcadeBool) {
        (this->*m.arcadeNext)();
        ArcadeUp();
    }
    // After the pool ran dry the remembered index names an entry that is gone (or, after a rebuild, another
    // question): then nothing leaves the pool.
    (this->*m.pool).removeAt(this->*m.drawn, answered);
    // Comes after the removal, so the question just answered cannot be drawn again at once.
    draw(m);
    // The next test question comes with all four answers, whatever a hint hid of the last one.
    if constexpr (std::is_same_v<Record, ModTests>) ButtosActive();
}

void VictoryGame::arcadeToMan() {
    CanMan->show();
    screen::playClip(*CanMan, "canFadee");
}

// CanMan stays shown underneath; arcadeToTest() clears both.
void VictoryGame::arcadeToYes() {
    screen::playClip(*CanYes, "canFadee");
    CanYes->show();
}

// The test panel lies below the other two, so they must be hidden for it to be seen.
void VictoryGame::arcadeToTest() {
    CanYes->hide();
    CanMan->hide();
    CanClassic->show();
    screen::playClip(*CanYes, "MenuFade");
}

kq::Sequence VictoryGame::CanActiveLose() {
    // Lets the miss clips play before the lose panel covers them.
    co_await kq::seconds(0.55);
    CanLose->show();
}

// --- panels, restart, continue, hint, skips ----------------------------------------------------------------------

void VictoryGame::CanRayBlock() {
    // CanLose is left out on purpose: its buttons must work while the rest is blocked.
    for (kq::Object* panel : {CanClassic, CanMenu, CanYes, CanMan, CanArcade}) screen::catchInput(*panel, false);
}

void VictoryGame::CanRayOn() {
    for (kq::Object* panel : {CanClassic, CanMenu, CanYes, CanMan, CanArcade}) screen::catchInput(*panel, true);
}

// Restarts from zero with full pools; an arcade run also goes back to its first panel, the test.
// Continue() refills the pools too but keeps the scores and the panel.
void VictoryGame::Again() {
    if (ArcadeBool) {
        CanMan->hide();
        CanYes->hide();
        CanClassic->show();
    }
    CanRayOn();
    OnClickPlay();
    OnClickPlayYes();
    OnClickPlayMan();
    CanLose->hide();
    Playy();
}

void VictoryGame::Playy() {
    scoree = 0;
    arcScore = 0;
    arcText->setText("0");
    for (kq::Label* label : TextScore) label->setText("0");
}

void VictoryGame::Continue() {
    CanLose->hide();
    OnClickPlay();
    OnClickPlayYes();
    OnClickPlayMan();
    CanRayOn();
}

// The right answer is passed as text, since the shuffle may have put it on any button. WaitFade()
// brings the hidden buttons back with the next test question.
void VictoryGame::Help() {
    if (currentQ == nullptr) return;
    screen::hideTwoWrong(butts, QuestionAnswer, currentQ->answersTest[0]);
}

void VictoryGame::ButtosActive() {
    screen::showButtons(butts);
}

void VictoryGame::SkipQuestion() { skip(kTest); }
void VictoryGame::SkipQuestionYes() { skip(kYes); }
void VictoryGame::SkipQuestionMan() { skip(kMan); }

// Drops the current question without touching the score. If it was the last one, draw() finds the
// pool empty and the question stays on screen.
template <class Record>
void VictoryGame::skip(const Mode<Record>& m) {
    (this->*m.pool).removeAt(this->*m.drawn, this->*m.current);
    draw(m);
}

// --- arcade and best scores --------------------------------------------------------------------------------------

void VictoryGame::ArcadePlay() {
    // From here on right answers feed arcScore instead of scoree, and the ExitMenu methods do
    // nothing until ArcadeExit() clears the flag.
    ArcadeBool = true;
    OnClickPlay();
    OnClickPlayYes();
    OnClickPlayMan();
}

void VictoryGame::ArcadeUp() {
    if (arcScore < std::numeric_limits<std::int32_t>::max()) ++arcScore;
    arcText->setText(std::to_string(arcScore));
    // Saved on the spot: with a best of 7, the eighth right answer writes 8 and the label follows.
    maxArcSCore = storeBest(keys::ScoreArc, arcScore, maxArcSCore);
    showBest(maxArcText, maxArcSCore);
    OffScores();
}

void VictoryGame::OffScores() {
    backArcade->show();
    classicCircle->hide();
    manCircle->hide();
    yesCircle->hide();
    for (kq::Object* back : backButss) back->hide();
    MaxScoreTest->object().hide();
    MaxScoreMan->object().hide();
    MaxScoreYes->object().hide();
}

// Undoes OffScores(), giving back the circles, back buttons and best labels of the single modes.
void VictoryGame::ArcadeExit() {
    ArcadeBool = false;
    maxArcSCore = storeBest(keys::ScoreArc, arcScore, maxArcSCore);
    showBest(maxArcText, maxArcSCore);
    classicCircle->show();
    manCircle->show();
    yesCircle->show();
    for (kq::Object* back : backButss) back->show();
    MaxScoreTest->object().show();
    MaxScoreMan->object().show();
    MaxScoreYes->object().show();
    backArcade->hide();
}

void VictoryGame::ExitMenuTest() { leave(kTest); }
void VictoryGame::ExitMenuYes() { leave(kYes); }
void VictoryGame::ExitMenuMan() { leave(kMan); }

template <class Record>
void VictoryGame::readBest(const Mode<Record>& m) {
    this->*m.best = services().store.get(m.bestKey);
    showBest(this->*m.bestLabel, this->*m.best);
}

template <class Record>
void VictoryGame::leave(const Mode<Record>& m) {
    // Arcade answers never add to scoree, so there is no single-mode result to keep.
    if (ArcadeBool) return;
    keepBest(m.bestKey, this->*m.best, this->*m.bestLabel);
    scoree = 0;
    TextScore[m.scoreLabel]->setText("0");
}

// --- helpers -----------------------------------------------------------------------------------------------------

void VictoryGame::showBest(kq::Label* label, std::int32_t value) { label->setText(maxWord + std::to_string(value)); }

// Stores the run score as the mode's best when it beats it, and shows the best the store now holds.
void VictoryGame::keepBest(const char* key, std::int32_t& best, kq::Label* label) {
    best = storeBest(key, scoree, best);
    showBest(label, best);
}

// Writes the score only when it beats the best as last read, then hands back what the store now holds.
std::int32_t VictoryGame::storeBest(const char* key, std::int32_t score, std::int32_t lastRead) {
    auto& store = services().store;
    // A tie writes nothing: a score of 5 against a best of 5 leaves the store as it is.
    if (score > lastRead) store.set(key, score);
    return store.get(key);
}

}  // namespace kavren
