#include "quiz/kavren_game.h"

#include "lang/language_system.h"
#include "platform/scene.h"
#include "quiz/quiz_steps.h"

namespace kavren {

std::int32_t KavrenGame::language() const { return services().store.get(keys::Language); }

void KavrenGame::onCreate() {
    moneyyy = services().store.get(keys::Mon1);
    quiz::showNumber(montxt, services().store.get(keys::Mon1));
    // montxt2 keeps its scene text until the balance first changes.
}

void KavrenGame::onStart() {
    OnClickPlay();
    QuizSteps::readBest(*this);
}

void KavrenGame::onQuit() { QuizSteps::keepBest(*this); }

void KavrenGame::PlayGame() {
    MenuIm->setMaterial(diss);
    run(StartWait());
}

kq::Sequence KavrenGame::StartWait() {
    QuizSteps::enterPlay(*this);
    co_await kq::seconds(0.45);
    quiz::playSound(*this, firee);
}

void KavrenGame::OnClickPlay() {
    if (language() == 0) {
        qList.build(questions);
        questionsGenerate();
    }
    if (language() == 1) {
        qList.build(questionsRus);
        questionsGenerateRus();
    }
}

void KavrenGame::questionsGenerate() {
    QuizSteps::draw(*this, questions, currentQ, [this](const QuestionList& r) { SpawnImage->setSprite(r.persImage); });
}

void KavrenGame::questionsGenerateRus() {
    QuizSteps::draw(*this, questionsRus, currentQRus,
                    [this](const QuestionListRus& r) { SpawnImage->setSprite(r.persImageRus); });
}

void KavrenGame::ButtonAnswers(int index) {
    const std::int32_t lang = language();
    if (lang == 0) {
        QuizSteps::answer(*this, index, currentQ);
    } else if (lang == 1) {
        QuizSteps::answer(*this, index, currentQRus);
    }
}

template <class Record>
kq::Sequence KavrenGame::WaitFade(std::int32_t answeredAt, const Record* answered) {
    co_await kq::seconds(0.5);
    qList.removeAt(answeredAt, answered);
    if (language() == 1) questionsGenerateRus();
    if (language() == 0) questionsGenerate();
}

void KavrenGame::ScoreUp() {
    MoneyPlus();
    QuizSteps::addPoint(*this);
}

void KavrenGame::MoneyPlus() { addCoins(1); }

void KavrenGame::MoneyBuy() { addCoins(50); }

void KavrenGame::addCoins(std::int32_t coins) {
    moneyyy += coins;
    quiz::showNumber(montxt, moneyyy);
    quiz::showNumber(montxt2, moneyyy);
    services().store.set(keys::Mon1, moneyyy);
}

void KavrenGame::ExitMenu() { QuizSteps::exitMenu(*this); }

void KavrenGame::KunaiPos() { QuizSteps::kunaiHome(*this); }

kq::Sequence KavrenGame::LoseWaits() {
    co_await kq::seconds(0.4);
    CanLose->show();
}

void KavrenGame::Again() { QuizSteps::again(*this); }

void KavrenGame::Continue() { startContinueAds(); }

void KavrenGame::startContinueAds() { run(ContinueAds()); }

kq::Sequence KavrenGame::ContinueAds() {
    QuizSteps::goOn(*this);
    co_return;
}

void KavrenGame::Help() {
    // The one place the picture quiz takes the language from the language component instead of the store.
    const std::int32_t lang = langg != nullptr ? langg->valuee : -1;
    if (lang == 0) {
        QuizSteps::hint(*this, currentQ);
    } else if (lang == 1) {
        QuizSteps::hint(*this, currentQRus);
    }
}

void KavrenGame::SKippp() {
    OnClickPlay();
    ButtosActive();
}

void KavrenGame::ButtosActive() { quiz::showButtons(butts); }

// Scene content may bind it; the game has nothing to do there.
void KavrenGame::EndGame() {}

}  // namespace kavren
