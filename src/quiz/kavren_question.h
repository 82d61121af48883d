#pragma once

#include <cstdint>
#include <vector>

#include "content/keys.h"
#include "content/records.h"
#include "platform/label.h"
#include "quiz/four_answer_quiz.h"

namespace kavren {

class KavrenGame;
class LanguageSystem;

// The text quiz: the picture quiz's twin with a written question, its own records and its best under "Score2". The
// unsuffixed questions, currentQ and questionsGenerate are the Russian ones. It keeps no coins.
class KavrenQuestion : public FourAnswerQuiz<KavrenQuestion, QuestionListModeEnglish, QuestionListMode> {
public:
    static constexpr const char* bestKey = keys::Score2;

    kq::Label* SpawnText = nullptr;
    const QuestionListMode* currentQ = nullptr;
    const QuestionListModeEnglish* currentQEng = nullptr;
    std::vector<QuestionListMode> questions;
    std::vector<QuestionListModeEnglish> questionsEngl;
    // Held but unused: a right answer here adds no coin.
    KavrenGame* gamee = nullptr;
    LanguageSystem* langg = nullptr;
    kq::Label* montxt = nullptr;

    void onCreate() override;

    void questionsGenerateEnglish() { drawEnglish(); }
    void questionsGenerate() { drawRussian(); }


private:
    friend FourAnswerQuiz;
    std::vector<QuestionListModeEnglish>& englishRecords() { return questionsEngl; }
    std::vector<QuestionListMode>& russianRecords() { return questions; }
    const QuestionListModeEnglish*& englishCurrent() { return currentQEng; }
    const QuestionListMode*& russianCurrent() { return currentQ; }
    void showPrompt(const QuestionListModeEnglish& r) { SpawnText->setText(r.questionsEng); }
    void showPrompt(const QuestionListMode& r) { SpawnText->setText(r.questionnns); }
    // Unlike the picture quiz, the text quiz's hint reads the stored language.
    std::int32_t hintLanguage() const { return language(); }
};

}  // namespace kavren
