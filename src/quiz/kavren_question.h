#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "content/keys.h"
#include "content/records.h"
#include "platform/assets.h"
#include "platform/button.h"
#include "platform/component.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/object.h"
#include "quiz/language_pool.h"

namespace kavren {

class KavrenGame;
class LanguageSystem;
struct QuizSteps;

// The text quiz: the picture quiz's twin with a written question, its own records, "/105" and "Score2". Here the
// unsuffixed questions, currentQ and questionsGenerate are the Russian ones. It keeps no coins.
class KavrenQuestion : public kq::Component {
public:
    static constexpr const char* bestKey = keys::Score2;
    static constexpr const char* scoreTail = "/105";

    const kq::SoundClip* firee = nullptr;
    kq::Image* MenuIm = nullptr;
    const kq::Material* diss = nullptr;
    const kq::Material* reverseDis = nullptr;
    std::array<kq::Label*, 4> PersNames{};
    kq::Label* SpawnText = nullptr;
    kq::Label* TextScore = nullptr;
    kq::Label* MaxScore = nullptr;
    kq::Object* CanLose = nullptr;
    kq::Object* CheckTrue = nullptr;
    kq::Object* checKFalse = nullptr;
    kq::Object* CanvasTrue = nullptr;
    const kq::SoundClip* clipTr = nullptr;
    const kq::SoundClip* clipFl = nullptr;
    std::array<kq::Button*, 4> butts{};
    std::int32_t scoree = 0;
    LanguagePool<QuestionListModeEnglish, QuestionListMode> qList;
    kq::Object* kunai1 = nullptr;
    kq::Object* kunai2 = nullptr;
    kq::Object* CanMenu = nullptr;
    std::int32_t randQ = 0;
    std::int32_t maxscore = 0;
    const QuestionListMode* currentQ = nullptr;
    const QuestionListModeEnglish* currentQEng = nullptr;
    std::vector<QuestionListMode> questions;
    std::vector<QuestionListModeEnglish> questionsEngl;
    // Held but unused: a right answer here adds no coin.
    KavrenGame* gamee = nullptr;
    LanguageSystem* langg = nullptr;
    kq::Label* montxt = nullptr;

    void onCreate() override;
    void onStart() override;
    void onQuit() override;

    void PlayGame();
    void OnClickPlay();
    void questionsGenerateEnglish();
    void questionsGenerate();
    void ButtonAnswers(int index);
    void ScoreUp();
    void ExitMenu();
    void KunaiPos();
    void Again();
    void Continue();
    // The continue rewards start ContinueAds themselves, without going through Continue.
    void startContinueAds();
    void Help();
    void SKippp();
    void ButtosActive();

private:
    friend struct QuizSteps;

    kq::Sequence StartWait();
    template <class Record>
    kq::Sequence WaitFade(std::int32_t answeredAt, const Record* answered);
    kq::Sequence LoseWaits();
    kq::Sequence ContinueAds();

    std::int32_t language() const;
};

}  // namespace kavren
