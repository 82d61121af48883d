#pragma once

#include <cstdint>
#include <vector>

#include "content/keys.h"
#include "content/records.h"
#include "platform/image.h"
#include "platform/label.h"
#include "quiz/four_answer_quiz.h"

namespace kavren {

class LanguageSystem;

// The picture quiz: a character picture and four names. The right name scores a point and a coin and brings the
// next picture half a second later; a wrong one opens the lose panel. It sits behind its menu panel until play.
// Here the unsuffixed questions, currentQ and questionsGenerate are the English ones.
class KavrenGame : public FourAnswerQuiz<KavrenGame, QuestionList, QuestionListRus> {
public:
    static constexpr const char* bestKey = keys::Score1;

    kq::Image* SpawnImage = nullptr;
    LanguageSystem* langg = nullptr;  // only the hint reads it
    const QuestionList* currentQ = nullptr;
    const QuestionListRus* currentQRus = nullptr;
    std::vector<QuestionList> questions;
    std::vector<QuestionListRus> questionsRus;
    std::int32_t moneyyy = 0;
    kq::Label* montxt = nullptr;
    kq::Label* montxt2 = nullptr;

    void onCreate() override;

    void questionsGenerate() { drawEnglish(); }
    void questionsGenerateRus() { drawRussian(); }
    void ScoreUp();
    void MoneyPlus();
    void MoneyBuy();
    void EndGame();


private:
    friend FourAnswerQuiz;
    std::vector<QuestionList>& englishRecords() { return questions; }
    std::vector<QuestionListRus>& russianRecords() { return questionsRus; }
    const QuestionList*& englishCurrent() { return currentQ; }
    const QuestionListRus*& russianCurrent() { return currentQRus; }
    void showPrompt(const QuestionList& r) { SpawnImage->setSprite(r.persImage); }
    void showPrompt(const QuestionListRus& r) { SpawnImage->setSprite(r.persImageRus); }
    std::int32_t hintLanguage() const;

    void addCoins(std::int32_t coins);
};

}  // namespace kavren
