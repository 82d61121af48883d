#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "content/question_pool.h"
#include "content/records.h"
#include "platform/assets.h"
#include "platform/button.h"
#include "platform/component.h"
#include "platform/label.h"
#include "platform/object.h"

namespace kavren {

// The extra-modes screen: the test, yes/no and man/woman quizzes, the arcade run that chains them, and their
// best scores. One score (`scoree`) serves whichever mode is on screen.
class VictoryGame : public kq::Component {
public:
    std::array<kq::Label*, 4> QuestionAnswer{};  // label i is the text of butts[i]; its parent plays "TrueAnswer"
    kq::Label* Spawnquestion = nullptr;
    kq::Object* ManBut = nullptr;
    kq::Object* WomBut = nullptr;
    kq::Object* YesBut = nullptr;
    kq::Object* NoBut = nullptr;
    kq::Object* CanMenu = nullptr;
    kq::Object* CanLose = nullptr;
    kq::Object* CanClassic = nullptr;
    kq::Object* CanMan = nullptr;
    kq::Object* CanYes = nullptr;
    kq::Object* CanArcade = nullptr;
    kq::Object* classicCircle = nullptr;
    kq::Object* yesCircle = nullptr;
    kq::Object* manCircle = nullptr;
    kq::Object* backArcade = nullptr;
    const kq::SoundClip* clipTrue = nullptr;
    const kq::SoundClip* clipFalse = nullptr;
    std::array<kq::Object*, 3> backButss{};
    std::array<kq::Label*, 3> TextScore{};  // [0] test, [1] man/woman, [2] yes/no
    kq::Label* MaxScoreTest = nullptr;
    kq::Label* MaxScoreYes = nullptr;
    kq::Label* MaxScoreMan = nullptr;
    std::string maxWord;  // before the number on every best label, in every interface language
    std::int32_t scoree = 0;
    std::int32_t maxscoreTest = 0;
    std::int32_t maxscoreYes = 0;
    std::int32_t maxscoreMan = 0;
    std::int32_t arcScore = 0;
    std::int32_t maxArcSCore = 0;
    kq::Label* arcText = nullptr;
    kq::Label* maxArcText = nullptr;
    bool ArcadeBool = false;
    kq::Label* SpawnquestionYes = nullptr;
    kq::Label* SpawnquestionMan = nullptr;
    std::array<kq::Button*, 4> butts{};
    QuestionPool<ModTests> qList;
    QuestionPool<ModYesNo> qListYes;
    QuestionPool<ModManWoman> qListMan;
    std::int32_t randQ1 = 0;
    std::int32_t randQ2 = 0;
    std::int32_t randQ3 = 0;
    // The records on screen, pointing into the arrays below; null only while a mode has never drawn.
    const ModTests* currentQ = nullptr;
    const ModYesNo* currentQYes = nullptr;
    const ModManWoman* currentQMan = nullptr;
    std::vector<ModTests> questionsTestss;
    std::vector<ModManWoman> questionsManWoman;
    std::vector<ModYesNo> questionsYesNo;

    void onStart() override;
    void onFrame() override;

    void OnClickPlay();
    void OnClickPlayYes();
    void OnClickPlayMan();
    void PlayGame();
    void questionsGenerate();
    void questionsGenerateYes();
    void questionsGenerateMan();

    void ButtonAnswers(int index);
    void ButtonAnswersYesT();
    void ButtonAnswersYesF();
    void ButtonAnswersManTT();
    void ButtonAnswersManF();
    void ScoreUp();

    void CanRayBlock();
    void CanRayOn();
    void Again();
    void Playy();
    void Continue();
    void Help();
    void ButtosActive();
    void SkipQuestion();
    void SkipQuestionYes();
    void SkipQuestionMan();

    void ArcadePlay();
    void ArcadeUp();
    void OffScores();
    void ArcadeExit();
    void ExitMenuTest();
    void ExitMenuYes();
    void ExitMenuMan();

private:
    // What sets one of the three modes apart: its members, its best and what the arcade does after it. Every
    // per-mode step runs the same way from its row (victory_game.cpp).
    template <class Record>
    struct Mode;
    static const Mode<ModTests> kTest;
    static const Mode<ModYesNo> kYes;
    static const Mode<ModManWoman> kMan;

    template <class Record>
    void play(const Mode<Record>& m);
    template <class Record>
    void draw(const Mode<Record>& m);
    template <class Record>
    void skip(const Mode<Record>& m);
    template <class Record>
    void readBest(const Mode<Record>& m);
    template <class Record>
    void leave(const Mode<Record>& m);
    template <class Record>
    void answerTruth(const Mode<Record>& m, bool right, kq::Object& pressed);
    // Each takes the record that was answered, so a late removal can tell whether it is still in its place.
    template <class Record>
    kq::Sequence WaitFade(const Mode<Record>& m, const Record* answered);
    kq::Sequence CanActiveLose();

    // In the arcade a right answer hands over to the next mode's panel: test, then man/woman, yes/no, test.
    void arcadeToMan();
    void arcadeToYes();
    void arcadeToTest();

    void showBest(kq::Label* label, std::int32_t value);
    std::int32_t storeBest(const char* key, std::int32_t score, std::int32_t lastRead);
    void keepBest(const char* key, std::int32_t& best, kq::Label* label);

    // A right answer's next question is on its way: further presses in that mode wait for it, so one answer
    // can never be counted (or handed over in the arcade) twice.
    bool nextTestPending = false;
    bool nextYesPending = false;
    bool nextManPending = false;
};

}  // namespace kavren
