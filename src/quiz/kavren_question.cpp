#include "quiz/kavren_question.h"

#include "quiz/kavren_game.h"
#include "quiz/quiz_steps.h"

namespace kavren {

std::int32_t KavrenQuestion::language() const { return services().store.get(keys::Language); }

void KavrenQuestion::onCreate() {
    // Nothing read from the store here, unlike the picture quiz: set-up waits for the start.
    if (gamee == nullptr) gamee = object().get<KavrenGame>();
}

void KavrenQuestion::onStart() {
    OnClickPlay();
    QuizSteps::readBest(*this);
}

void KavrenQuestion::onQuit() { QuizSteps::keepBest(*this); }

void KavrenQuestion::PlayGame() {
    MenuIm->setMaterial(diss);
    run(StartWait());
}

kq::Sequence KavrenQuestion::StartWait() {
    QuizSteps::enterPlay(*this);
    co_await kq::seconds(0.45);
    quiz::playSound(*this, firee);
}

void KavrenQuestion::OnClickPlay() {
    if (language() == 0) {
        qList.build(questionsEngl);
        questionsGenerateEnglish();
    }
    if (language() == 1) {
        qList.build(questions);
        questionsGenerate();
    }
}

void KavrenQuestion::questionsGenerateEnglish() {
    QuizSteps::draw(*this, questionsEngl, currentQEng,
                    [this](const QuestionListModeEnglish& r) { SpawnText->setText(r.questionsEng); });
}

void KavrenQuestion::questionsGenerate() {
    QuizSteps::draw(*this, questions, currentQ, [this](const QuestionListMode& r) { SpawnText->setText(r.questionnns); });
}

void KavrenQuestion::ButtonAnswers(int index) {
    const std::int32_t lang = language();
    if (lang == 0) {
        QuizSteps::answer(*this, index, currentQEng);
    } else if (lang == 1) {
        QuizSteps::answer(*this, index, currentQ);
    }
}

template <class Record>
kq::Sequence KavrenQuestion::WaitFade(std::int32_t answeredAt, const Record* answered) {
    co_await kq::seconds(0.5);
    qList.removeAt(answeredAt, answered);
    if (language() == 0) questionsGenerateEnglish();
    if (language() == 1) questionsGenerate();
}

void KavrenQuestion::ScoreUp() { QuizSteps::addPoint(*this); }

void KavrenQuestion::ExitMenu() { QuizSteps::exitMenu(*this); }

void KavrenQuestion::KunaiPos() { QuizSteps::kunaiHome(*this); }

kq::Sequence KavrenQuestion::LoseWaits() {
    co_await kq::seconds(0.4);
    CanLose->show();
}

void KavrenQuestion::Again() { QuizSteps::again(*this); }

void KavrenQuestion::Continue() { startContinueAds(); }

void KavrenQuestion::startContinueAds() { run(ContinueAds()); }

kq::Sequence KavrenQuestion::ContinueAds() {
    QuizSteps::goOn(*this);
    co_return;
}

void KavrenQuestion::Help() {
    // Unlike the picture quiz, the text quiz's hint reads the stored language.
    const std::int32_t lang = language();
    if (lang == 0) {
        QuizSteps::hint(*this, currentQEng);
    } else if (lang == 1) {
        QuizSteps::hint(*this, currentQ);
    }
}

void KavrenQuestion::SKippp() {
    OnClickPlay();
    ButtosActive();
}

void KavrenQuestion::ButtosActive() { quiz::showButtons(butts); }

}  // namespace kavren
