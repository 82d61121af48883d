#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "content/answer_shuffle.h"
#include "content/keys.h"
#include "content/records.h"
#include "platform/assets.h"
#include "platform/button.h"
#include "platform/clip_player.h"
#include "platform/component.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/object.h"
#include "platform/panel_group.h"
#include "platform/services.h"
#include "platform/sound_player.h"
#include "quiz/language_pool.h"
#include "ui/screen_steps.h"

namespace kavren {

// The answers of a four-answer record, whatever the record calls them; entry 0 is the right one.
inline const std::array<std::string, 4>& answersOf(const QuestionList& r) { return r.answers; }
inline const std::array<std::string, 4>& answersOf(const QuestionListRus& r) { return r.answersRus; }
inline const std::array<std::string, 4>& answersOf(const QuestionListModeEnglish& r) { return r.answersEng; }
inline const std::array<std::string, 4>& answersOf(const QuestionListMode& r) { return r.answers; }

// What the picture quiz and the text quiz share: a menu in front, a prompt with four answers behind it, a run score
// out of the bank's questions, a best score under its own key, the lose panel, Again, Continue, the hint and the
// skip. Each quiz is a Quiz deriving from FourAnswerQuiz<Quiz, English, Russian> and says only what differs:
//   bestKey                       its stored best
//   englishRecords(), russianRecords(), englishCurrent(), russianCurrent()
//                                 its record arrays and current records, under the names its content uses
//   showPrompt(record)            the picture or the question text
//   hintLanguage()                where its hint reads the language from
//   ScoreUp()                     a point (the picture quiz adds a coin first)
template <class Quiz, class English, class Russian>
class FourAnswerQuiz : public kq::Component {
public:
    const kq::SoundClip* firee = nullptr;  // played 0.45 s after play is entered
    kq::Image* MenuIm = nullptr;
    const kq::Material* diss = nullptr;
    const kq::Material* reverseDis = nullptr;
    std::array<kq::Label*, 4> PersNames{};  // label i lies on answer button i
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
    LanguagePool<English, Russian> qList;
    kq::Object* CanMenu = nullptr;
    std::int32_t randQ = 0;
    std::int32_t maxscore = 0;
    kq::Object* kunai1 = nullptr;
    kq::Object* kunai2 = nullptr;

    void onStart() override {
        OnClickPlay();
        readBest();
    }
    void onQuit() override { keepBest(); }

    void PlayGame() {
        MenuIm->setMaterial(diss);
        run(StartWait());
    }

    // Builds the pool for the stored language and draws; any other language does nothing.
    void OnClickPlay() {
        if (language() == 0) {
            qList.build(self().englishRecords());
            drawEnglish();
        }
        if (language() == 1) {
            qList.build(self().russianRecords());
            drawRussian();
        }
    }

    void ButtonAnswers(int index) {
        const std::int32_t lang = language();
        if (lang == 0) {
            answer(index, self().englishCurrent());
        } else if (lang == 1) {
            answer(index, self().russianCurrent());
        }
    }

    // Content may call it at will, so the score stops at the largest whole number rather than overflow.
    void ScoreUp() {
        if (scoree < std::numeric_limits<std::int32_t>::max()) ++scoree;
        showScore();
        keepBest();
    }

    void ExitMenu() {
        KunaiPos();
        MenuIm->setMaterial(reverseDis);
        keepBest();
        readBest();
        screen::playClip(*CanMenu, "CanMenuAnimPlus");
        screen::catchInput(*CanMenu, true);
        zeroScore();
        lostRun_ = false;
        ++menuReturns_;
    }

    void KunaiPos() {
        kunai1->layout.anchoredPosition = {0, 0};
        kunai2->layout.anchoredPosition = {0, 0};
    }

    // Answer buttons a hint has hidden stay hidden.
    void Again() {
        keepBest();
        readBest();
        zeroScore();
        CanLose->hide();
        lostRun_ = false;
        OnClickPlay();
    }

    void Continue() { startContinueAds(); }
    // The continue rewards start ContinueAds themselves, without going through Continue.
    void startContinueAds() { run(ContinueAds()); }

    void Help() {
        const std::int32_t lang = self().hintLanguage();
        if (lang == 0) {
            hint(self().englishCurrent());
        } else if (lang == 1) {
            hint(self().russianCurrent());
        }
    }

    // The skipped question stays in the pool and may come straight back; the score stays.
    void SKippp() {
        OnClickPlay();
        ButtosActive();
    }

    void ButtosActive() { screen::showButtons(butts); }

    // Whether this quiz's miss has put the lose panel up, and the player has not yet left it (Again, Continue, or
    // back to the menu). The lose panel is shared, so its buttons ask this to find the quiz that lost.
    bool lostRun() const { return lostRun_; }

protected:
    std::int32_t language() const { return services().store.get(keys::Language); }

    void drawEnglish() { draw(self().englishRecords(), self().englishCurrent()); }
    void drawRussian() { draw(self().russianRecords(), self().russianCurrent()); }

private:
    Quiz& self() { return static_cast<Quiz&>(*this); }

    // A best score only moves up: written when the run is strictly above the best as last read.
    void keepBest() {
        if (scoree > maxscore) services().store.set(Quiz::bestKey, scoree);
    }
    void readBest() {
        maxscore = services().store.get(Quiz::bestKey);
        screen::showNumber(*MaxScore, maxscore);
    }
    // The run score as the quizzes print it, out of the questions of the stored language's bank: "7/124".
    void showScore() {
        const std::size_t questions =
            language() == 1 ? self().russianRecords().size() : self().englishRecords().size();
        TextScore->setText(std::to_string(scoree) + "/" + std::to_string(questions));
    }
    void zeroScore() {
        scoree = 0;
        showScore();
    }

    // A draw: an empty pool shows the win panel and leaves the question, its index and its labels as they were.
    template <class Record>
    void draw(const std::vector<Record>& records, const Record*& current) {
        auto& pool = qList.forDraw(records);
        if (pool.empty()) {
            CanvasTrue->show();
            services().log.line("You Win");
            return;
        }
        randQ = services().random.range(0, pool.count());
        current = pool.at(randQ);
        self().showPrompt(*current);
        shuffleAnswers(answersOf(*current), PersNames, services().random);
    }

    // Judges answer button `index` against the current record of the language in force. No record yet (an empty
    // bank, or a language never drawn in) or a button that does not exist: the press does nothing.
    template <class Record>
    void answer(int index, const Record* current) {
        if (current == nullptr || index < 0 || index >= static_cast<int>(butts.size())) return;
        const auto i = static_cast<std::size_t>(index);
        kq::Object& pressed = butts[i]->object();
        if (PersNames[i]->text() == answersOf(*current)[0]) {
            screen::playSound(*this, clipTr);
            screen::playClip(pressed, "ButGren");
            self().ScoreUp();
            screen::playClip(*CheckTrue, "checkTr");
            if (scoree > maxscore) screen::showNumber(*MaxScore, scoree);
            // The removal 0.5 s later is for this question only: if it has already left the pool (a second press,
            // a wrong press meanwhile, or the win panel's stale index) nothing else may be taken out in its place.
            run(WaitFade(randQ, current));
            return;
        }
        screen::playClip(*checKFalse, "false");
        screen::playSound(*this, clipFl);
        screen::playClip(pressed, "ButRed");
        qList.removeAt(randQ, current);
        run(LoseWaits(menuReturns_));
        keepBest();
    }

    template <class Record>
    void hint(const Record* current) {
        if (current != nullptr) screen::hideTwoWrong(butts, PersNames, answersOf(*current)[0]);
    }

    kq::Sequence StartWait() {
        maxscore = services().store.get(Quiz::bestKey);  // read, not shown
        screen::playClip(*CanMenu, "CanMenuAnim");
        screen::catchInput(*CanMenu, false);
        OnClickPlay();
        co_await kq::seconds(0.45);
        screen::playSound(*this, firee);
    }

    template <class Record>
    kq::Sequence WaitFade(std::int32_t answeredAt, const Record* answered) {
        co_await kq::seconds(0.5);
        qList.removeAt(answeredAt, answered);
        if (language() == 0) drawEnglish();
        if (language() == 1) drawRussian();
        // A hint was for the question answered: the next one comes with all four answers, or its right answer
        // could land on a hidden button. Not on the press, so the hidden names stay gone while the marks play.
        ButtosActive();
    }

    // The run that missed may be gone by the time the wait ends (back to the menu meanwhile, or a new run): then
    // no lose panel comes up over the menu or the new run.
    kq::Sequence LoseWaits(std::uint32_t returnsAtMiss) {
        co_await kq::seconds(0.4);
        if (returnsAtMiss != menuReturns_) co_return;
        CanLose->show();
        lostRun_ = true;
    }

    // Closes the lose panel and goes on with the run: the score and both score labels stay.
    kq::Sequence ContinueAds() {
        CanLose->hide();
        lostRun_ = false;
        ButtosActive();
        OnClickPlay();
        co_return;
    }

    bool lostRun_ = false;
    // How many times the player has gone back to the menu; it tells a lose wait whether its run is still on.
    std::uint32_t menuReturns_ = 0;
};

}  // namespace kavren
