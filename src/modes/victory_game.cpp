#include "modes/victory_game.h"

#include <string>

#include "content/answer_shuffle.h"
#include "content/keys.h"
#include "platform/scene.h"
#include "ui/screen_steps.h"

namespace kavren {

void VictoryGame::onStart() {
    OnClickPlay();
    OnClickPlayYes();
    OnClickPlayMan();
    auto& store = services().store;
    maxscoreTest = store.get(keys::ScoreTest);
    showBest(MaxScoreTest, maxscoreTest);
    maxscoreMan = store.get(keys::ScoreMan);
    showBest(MaxScoreMan, maxscoreMan);
    maxscoreYes = store.get(keys::ScoreYes);
    showBest(MaxScoreYes, maxscoreYes);
    maxArcSCore = store.get(keys::ScoreArc);
    showBest(maxArcText, maxArcSCore);
}

void VictoryGame::onFrame() {
    // The phone's Back key leaves the game from this screen, at once and without saving.
    if (services().keys.held("escape")) services().app.quit();
}

// --- pools and draws ---------------------------------------------------------------------------------------------

void VictoryGame::OnClickPlay() {
    qList.build(questionsTestss);
    questionsGenerate();
}

void VictoryGame::OnClickPlayYes() {
    qListYes.build(questionsYesNo);
    questionsGenerateYes();
}

void VictoryGame::OnClickPlayMan() {
    qListMan.build(questionsManWoman);
    questionsGenerateMan();
}

void VictoryGame::PlayGame() { OnClickPlay(); }

void VictoryGame::questionsGenerate() {
    if (qList.empty()) {
        services().log.line("You Win");
        return;
    }
    randQ1 = services().random.range(0, qList.count());
    currentQ = qList.at(randQ1);
    Spawnquestion->setText(currentQ->questionnnTest);
    shuffleAnswers(currentQ->answersTest, QuestionAnswer, services().random);
}

void VictoryGame::questionsGenerateYes() {
    if (qListYes.empty()) {
        services().log.line("You Win");
        return;
    }
    randQ2 = services().random.range(0, qListYes.count());
    currentQYes = qListYes.at(randQ2);
    SpawnquestionYes->setText(currentQYes->questionnnYes);
}

void VictoryGame::questionsGenerateMan() {
    if (qListMan.empty()) {
        services().log.line("You Win");
        return;
    }
    randQ3 = services().random.range(0, qListMan.count());
    currentQMan = qListMan.at(randQ3);
    SpawnquestionMan->setText(currentQMan->questionnnMan);
}

// --- answers -----------------------------------------------------------------------------------------------------

void VictoryGame::ButtonAnswers(int index) {
    if (index < 0 || index >= static_cast<int>(butts.size())) return;
    // An empty bank never drew a question: there is nothing to judge.
    if (currentQ == nullptr || nextTestPending) return;
    const auto at = static_cast<std::size_t>(index);
    const std::string& right = currentQ->answersTest[0];
    kq::Object& pressed = butts[at]->object();

    if (QuestionAnswer[at]->text() == right) {
        screen::playSound(*this, clipTrue);
        if (!ArcadeBool) {
            ScoreUp();
            if (scoree > maxscoreTest) showBest(MaxScoreTest, scoree);
        }
        screen::playClip(pressed, "ManWomTrue");
        nextTestPending = true;
        run(WaitFade(currentQ));
        return;
    }

    if (!ArcadeBool && scoree > maxscoreTest) showBest(MaxScoreTest, scoree);
    CanRayBlock();
    screen::playSound(*this, clipFalse);
    run(CanActiveLose());
    for (kq::Label* label : QuestionAnswer) {
        if (label->text() == right) screen::playClip(*label->object().parent(), "TrueAnswer");
    }
    screen::playClip(pressed, "ManWomFalse");
    services().log.line("Lose");
}

void VictoryGame::ButtonAnswersYesT() {
    if (currentQYes == nullptr || nextYesPending) return;
    answerTruth(TruthMode::Yes, currentQYes->answersYes[0], *YesBut);
}

void VictoryGame::ButtonAnswersYesF() {
    if (currentQYes == nullptr || nextYesPending) return;
    answerTruth(TruthMode::Yes, currentQYes->answersYes[1], *NoBut);
}

void VictoryGame::ButtonAnswersManTT() {
    if (currentQMan == nullptr || nextManPending) return;
    answerTruth(TruthMode::Man, currentQMan->answersMan[0], *ManBut);
}

void VictoryGame::ButtonAnswersManF() {
    if (currentQMan == nullptr || nextManPending) return;
    answerTruth(TruthMode::Man, currentQMan->answersMan[1], *WomBut);
}

void VictoryGame::answerTruth(TruthMode mode, bool right, kq::Object& pressed) {
    const std::int32_t best = mode == TruthMode::Yes ? maxscoreYes : maxscoreMan;
    kq::Label* bestLabel = mode == TruthMode::Yes ? MaxScoreYes : MaxScoreMan;
    if (right) {
        screen::playSound(*this, clipTrue);
        if (!ArcadeBool) {
            ScoreUp();
            if (scoree > best) showBest(bestLabel, scoree);
        }
        screen::playClip(pressed, "ManWomTrue");
        if (mode == TruthMode::Yes) {
            nextYesPending = true;
            run(WaitFadeYes(currentQYes));
        } else {
            nextManPending = true;
            run(WaitFadeMan(currentQMan));
        }
        return;
    }
    if (!ArcadeBool && scoree > best) showBest(bestLabel, scoree);
    CanRayBlock();
    screen::playSound(*this, clipFalse);
    screen::playClip(pressed, "ManWomFalse");
    run(CanActiveLose());
}

void VictoryGame::ScoreUp() {
    ++scoree;
    for (kq::Label* label : TextScore) label->setText(std::to_string(scoree));
}

// --- sequences ---------------------------------------------------------------------------------------------------

kq::Sequence VictoryGame::WaitFade(const ModTests* answered) {
    co_await kq::seconds(0.5);
    nextTestPending = false;
    if (ArcadeBool) {
        CanMan->show();
        screen::playClip(*CanMan, "canFadee");
        ArcadeUp();
    }
    // After the pool ran dry the remembered index names an entry that is gone (or, after a rebuild, another
    // question): then nothing leaves the pool.
    qList.removeAt(randQ1, answered);
    questionsGenerate();
}

kq::Sequence VictoryGame::WaitFadeYes(const ModYesNo* answered) {
    co_await kq::seconds(0.5);
    nextYesPending = false;
    if (ArcadeBool) {
        CanYes->hide();
        CanMan->hide();
        CanClassic->show();
        screen::playClip(*CanYes, "MenuFade");
        ArcadeUp();
    }
    qListYes.removeAt(randQ2, answered);
    questionsGenerateYes();
}

kq::Sequence VictoryGame::WaitFadeMan(const ModManWoman* answered) {
    co_await kq::seconds(0.5);
    nextManPending = false;
    if (ArcadeBool) {
        screen::playClip(*CanYes, "canFadee");
        CanYes->show();
        ArcadeUp();
    }
    qListMan.removeAt(randQ3, answered);
    questionsGenerateMan();
}

kq::Sequence VictoryGame::CanActiveLose() {
    co_await kq::seconds(0.55);
    CanLose->show();
}

// --- panels, restart, continue, hint, skips ----------------------------------------------------------------------

void VictoryGame::CanRayBlock() {
    for (kq::Object* panel : {CanClassic, CanMenu, CanYes, CanMan, CanArcade}) screen::catchInput(*panel, false);
}

void VictoryGame::CanRayOn() {
    for (kq::Object* panel : {CanClassic, CanMenu, CanYes, CanMan, CanArcade}) screen::catchInput(*panel, true);
}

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

void VictoryGame::Help() {
    if (currentQ == nullptr) return;
    screen::hideTwoWrong(butts, QuestionAnswer, currentQ->answersTest[0]);
}

void VictoryGame::ButtosActive() {
    screen::showButtons(butts);
}

void VictoryGame::SkipQuestion() {
    qList.removeAt(randQ1, currentQ);
    questionsGenerate();
}

void VictoryGame::SkipQuestionYes() {
    qListYes.removeAt(randQ2, currentQYes);
    questionsGenerateYes();
}

void VictoryGame::SkipQuestionMan() {
    qListMan.removeAt(randQ3, currentQMan);
    questionsGenerateMan();
}

// --- arcade and best scores --------------------------------------------------------------------------------------

void VictoryGame::ArcadePlay() {
    ArcadeBool = true;
    OnClickPlay();
    OnClickPlayYes();
    OnClickPlayMan();
}

void VictoryGame::ArcadeUp() {
    ++arcScore;
    arcText->setText(std::to_string(arcScore));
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

void VictoryGame::ExitMenuTest() {
    if (ArcadeBool) return;
    keepBest(keys::ScoreTest, maxscoreTest, MaxScoreTest);
    scoree = 0;
    TextScore[0]->setText("0");
}

void VictoryGame::ExitMenuYes() {
    if (ArcadeBool) return;
    keepBest(keys::ScoreYes, maxscoreYes, MaxScoreYes);
    scoree = 0;
    TextScore[2]->setText("0");
}

void VictoryGame::ExitMenuMan() {
    if (ArcadeBool) return;
    keepBest(keys::ScoreMan, maxscoreMan, MaxScoreMan);
    scoree = 0;
    TextScore[1]->setText("0");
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
    if (score > lastRead) store.set(key, score);
    return store.get(key);
}

}  // namespace kavren
