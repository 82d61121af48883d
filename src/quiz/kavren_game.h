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

class LanguageSystem;
struct QuizSteps;

// The picture quiz: a character picture and four names. The right name scores a point and a coin and brings the
// next picture half a second later; a wrong one opens the lose panel. It sits behind its menu panel until play.
class KavrenGame : public kq::Component {
public:
    static constexpr const char* bestKey = keys::Score1;
    static constexpr const char* scoreTail = "/124";

    const kq::SoundClip* firee = nullptr;
    kq::Image* MenuIm = nullptr;
    const kq::Material* diss = nullptr;
    const kq::Material* reverseDis = nullptr;
    std::array<kq::Label*, 4> PersNames{};
    kq::Image* SpawnImage = nullptr;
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
    LanguagePool<QuestionList, QuestionListRus> qList;
    LanguageSystem* langg = nullptr;  // only the hint reads it
    kq::Object* CanMenu = nullptr;
    std::int32_t randQ = 0;
    std::int32_t maxscore = 0;
    const QuestionList* currentQ = nullptr;
    const QuestionListRus* currentQRus = nullptr;
    kq::Object* kunai1 = nullptr;
    kq::Object* kunai2 = nullptr;
    std::vector<QuestionList> questions;
    std::vector<QuestionListRus> questionsRus;
    std::int32_t moneyyy = 0;
    kq::Label* montxt = nullptr;
    kq::Label* montxt2 = nullptr;

    void onCreate() override;
    void onStart() override;
    void onQuit() override;

    void PlayGame();
    void OnClickPlay();
    void questionsGenerate();
    void questionsGenerateRus();
    void ButtonAnswers(int index);
    void ScoreUp();
    void MoneyPlus();
    void MoneyBuy();
    void ExitMenu();
    void KunaiPos();
    void Again();
    void Continue();
    // The continue rewards start ContinueAds themselves, without going through Continue.
    void startContinueAds();
    void Help();
    void SKippp();
    void ButtosActive();
    void EndGame();

private:
    friend struct QuizSteps;

    kq::Sequence StartWait();
    template <class Record>
    kq::Sequence WaitFade(std::int32_t answeredAt, const Record* answered);
    kq::Sequence LoseWaits();
    kq::Sequence ContinueAds();

    std::int32_t language() const;
    void addCoins(std::int32_t coins);
};

}  // namespace kavren
