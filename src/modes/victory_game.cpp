#include "modes/victory_game.h"

#include <string>

#include "content/answer_shuffle.h"
#include "content/keys.h"
#include "platform/clip_player.h"
#include "platform/panel_group.h"
#include "platform/scene.h"
#include "platform/sound_player.h"

namespace kavren {

namespace {

void setText(kq::Label* label, const std::string& text) {
    if (label != nullptr) label->setText(text);
}

void show(kq::Object* o) {
    if (o != nullptr) o->show();
}

void hide(kq::Object* o) {
    if (o != nullptr) o->hide();
}

void hideLabel(kq::Label* label) {
    if (label != nullptr) label->object().hide();
}

void showLabel(kq::Label* label) {
    if (label != nullptr) label->object().show();
}

void playClip(kq::Object* o, const char* clip) {
    if (o == nullptr) return;
    if (auto* player = o->get<kq::ClipPlayer>()) player->play(clip);
}

void setCatchesInput(kq::Object* panel, bool catches) {
    if (panel == nullptr) return;
    if (auto* group = panel->get<kq::PanelGroup>()) group->catchesInput = catches;
}

// The best labels read the same in every interface language.
std::string bestText(std::int32_t value) { return "Макс: " + std::to_string(value); }

}  // namespace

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
    setText(Spawnquestion, currentQ->questionnnTest);
    shuffleAnswers(currentQ->answersTest, QuestionAnswer, services().random);
}

void VictoryGame::questionsGenerateYes() {
    if (qListYes.empty()) {
        services().log.line("You Win");
        return;
    }
    randQ2 = services().random.range(0, qListYes.count());
    currentQYes = qListYes.at(randQ2);
    setText(SpawnquestionYes, currentQYes->questionnnYes);
}

void VictoryGame::questionsGenerateMan() {
    if (qListMan.empty()) {
        services().log.line("You Win");
        return;
    }
    randQ3 = services().random.range(0, qListMan.count());
    currentQMan = qListMan.at(randQ3);
    setText(SpawnquestionMan, currentQMan->questionnnMan);
}

// --- answers -----------------------------------------------------------------------------------------------------

void VictoryGame::ButtonAnswers(int index) {
    if (index < 0 || index >= static_cast<int>(butts.size())) return;
    // An empty bank never drew a question: there is nothing to judge.
    if (currentQ == nullptr || nextTestPending) return;
    const auto at = static_cast<std::size_t>(index);
    const std::string& right = currentQ->answersTest[0];
    kq::Object* pressed = butts[at] != nullptr ? &butts[at]->object() : nullptr;

    if (QuestionAnswer[at] != nullptr && QuestionAnswer[at]->text() == right) {
        playSound(clipTrue);
        if (!ArcadeBool) {
            ScoreUp();
            if (scoree > maxscoreTest) showBest(MaxScoreTest, scoree);
        }
        playClip(pressed, "ManWomTrue");
        nextTestPending = true;
        run(WaitFade(currentQ));
        return;
    }

    if (!ArcadeBool && scoree > maxscoreTest) showBest(MaxScoreTest, scoree);
    CanRayBlock();
    playSound(clipFalse);
    run(CanActiveLose());
    for (kq::Label* label : QuestionAnswer) {
        if (label != nullptr && label->text() == right) playClip(label->object().parent(), "TrueAnswer");
    }
    playClip(pressed, "ManWomFalse");
    services().log.line("Lose");
}

void VictoryGame::ButtonAnswersYesT() {
    if (currentQYes == nullptr || nextYesPending) return;
    answerTruth(TruthMode::Yes, currentQYes->answersYes[0], YesBut);
}

void VictoryGame::ButtonAnswersYesF() {
    if (currentQYes == nullptr || nextYesPending) return;
    answerTruth(TruthMode::Yes, currentQYes->answersYes[1], NoBut);
}

void VictoryGame::ButtonAnswersManTT() {
    if (currentQMan == nullptr || nextManPending) return;
    answerTruth(TruthMode::Man, currentQMan->answersMan[0], ManBut);
}

void VictoryGame::ButtonAnswersManF() {
    if (currentQMan == nullptr || nextManPending) return;
    answerTruth(TruthMode::Man, currentQMan->answersMan[1], WomBut);
}

void VictoryGame::answerTruth(TruthMode mode, bool right, kq::Object* pressed) {
    const std::int32_t best = mode == TruthMode::Yes ? maxscoreYes : maxscoreMan;
    kq::Label* bestLabel = mode == TruthMode::Yes ? MaxScoreYes : MaxScoreMan;
    if (right) {
        playSound(clipTrue);
        if (!ArcadeBool) {
            ScoreUp();
            if (scoree > best) showBest(bestLabel, scoree);
        }
        playClip(pressed, "ManWomTrue");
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
    playSound(clipFalse);
    playClip(pressed, "ManWomFalse");
    run(CanActiveLose());
}

void VictoryGame::ScoreUp() {
    ++scoree;
    for (kq::Label* label : TextScore) setText(label, std::to_string(scoree));
}

// --- sequences ---------------------------------------------------------------------------------------------------

kq::Sequence VictoryGame::WaitFade(const ModTests* answered) {
    co_await kq::seconds(0.5);
    nextTestPending = false;
    if (ArcadeBool) {
        show(CanMan);
        playClip(CanMan, "canFadee");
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
        hide(CanYes);
        hide(CanMan);
        show(CanClassic);
        playClip(CanYes, "MenuFade");
        ArcadeUp();
    }
    qListYes.removeAt(randQ2, answered);
    questionsGenerateYes();
}

kq::Sequence VictoryGame::WaitFadeMan(const ModManWoman* answered) {
    co_await kq::seconds(0.5);
    nextManPending = false;
    if (ArcadeBool) {
        playClip(CanYes, "canFadee");
        show(CanYes);
        ArcadeUp();
    }
    qListMan.removeAt(randQ3, answered);
    questionsGenerateMan();
}

kq::Sequence VictoryGame::CanActiveLose() {
    co_await kq::seconds(0.55);
    show(CanLose);
}

// --- panels, restart, continue, hint, skips ----------------------------------------------------------------------

void VictoryGame::CanRayBlock() {
    for (kq::Object* panel : {CanClassic, CanMenu, CanYes, CanMan, CanArcade}) setCatchesInput(panel, false);
}

void VictoryGame::CanRayOn() {
    for (kq::Object* panel : {CanClassic, CanMenu, CanYes, CanMan, CanArcade}) setCatchesInput(panel, true);
}

void VictoryGame::Again() {
    if (ArcadeBool) {
        hide(CanMan);
        hide(CanYes);
        show(CanClassic);
    }
    CanRayOn();
    OnClickPlay();
    OnClickPlayYes();
    OnClickPlayMan();
    hide(CanLose);
    Playy();
}

void VictoryGame::Playy() {
    scoree = 0;
    arcScore = 0;
    setText(arcText, "0");
    for (kq::Label* label : TextScore) setText(label, "0");
}

void VictoryGame::Continue() {
    hide(CanLose);
    OnClickPlay();
    OnClickPlayYes();
    OnClickPlayMan();
    CanRayOn();
}

void VictoryGame::Help() {
    if (currentQ == nullptr) return;
    const std::string& right = currentQ->answersTest[0];
    int hidden = 0;
    for (std::size_t i = 0; i < butts.size(); ++i) {
        if (QuestionAnswer[i] == nullptr || QuestionAnswer[i]->text() == right) continue;
        if (hidden == 2) break;
        if (butts[i] != nullptr) butts[i]->object().hide();
        ++hidden;
    }
}

void VictoryGame::ButtosActive() {
    for (kq::Button* b : butts) {
        if (b != nullptr) b->object().show();
    }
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
    setText(arcText, std::to_string(arcScore));
    maxArcSCore = storeBest(keys::ScoreArc, arcScore, maxArcSCore);
    showBest(maxArcText, maxArcSCore);
    OffScores();
}

void VictoryGame::OffScores() {
    show(backArcade);
    hide(classicCircle);
    hide(manCircle);
    hide(yesCircle);
    for (kq::Object* back : backButss) hide(back);
    hideLabel(MaxScoreTest);
    hideLabel(MaxScoreMan);
    hideLabel(MaxScoreYes);
}

void VictoryGame::ArcadeExit() {
    ArcadeBool = false;
    maxArcSCore = storeBest(keys::ScoreArc, arcScore, maxArcSCore);
    showBest(maxArcText, maxArcSCore);
    show(classicCircle);
    show(manCircle);
    show(yesCircle);
    for (kq::Object* back : backButss) show(back);
    showLabel(MaxScoreTest);
    showLabel(MaxScoreMan);
    showLabel(MaxScoreYes);
    hide(backArcade);
}

void VictoryGame::ExitMenuTest() {
    if (ArcadeBool) return;
    maxscoreTest = storeBest(keys::ScoreTest, scoree, maxscoreTest);
    showBest(MaxScoreTest, maxscoreTest);
    scoree = 0;
    setText(TextScore[0], "0");
}

void VictoryGame::ExitMenuYes() {
    if (ArcadeBool) return;
    maxscoreYes = storeBest(keys::ScoreYes, scoree, maxscoreYes);
    showBest(MaxScoreYes, maxscoreYes);
    scoree = 0;
    setText(TextScore[2], "0");
}

void VictoryGame::ExitMenuMan() {
    if (ArcadeBool) return;
    maxscoreMan = storeBest(keys::ScoreMan, scoree, maxscoreMan);
    showBest(MaxScoreMan, maxscoreMan);
    scoree = 0;
    setText(TextScore[1], "0");
}

// --- helpers -----------------------------------------------------------------------------------------------------

void VictoryGame::playSound(const kq::SoundClip* clip) {
    if (auto* player = object().get<kq::SoundPlayer>()) player->playOnce(clip);
}

void VictoryGame::showBest(kq::Label* label, std::int32_t value) { setText(label, bestText(value)); }

// Writes the score only when it beats the best as last read, then hands back what the store now holds.
std::int32_t VictoryGame::storeBest(const char* key, std::int32_t score, std::int32_t lastRead) {
    auto& store = services().store;
    if (score > lastRead) store.set(key, score);
    return store.get(key);
}

}  // namespace kavren
