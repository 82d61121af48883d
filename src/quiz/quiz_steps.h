#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/answer_shuffle.h"
#include "content/records.h"
#include "platform/button.h"
#include "platform/component.h"
#include "platform/label.h"
#include "platform/object.h"
#include "platform/services.h"

namespace kavren {

// The answers of a four-answer record, whatever the record calls them; entry 0 is the right one.
inline const std::array<std::string, 4>& answersOf(const QuestionList& r) { return r.answers; }
inline const std::array<std::string, 4>& answersOf(const QuestionListRus& r) { return r.answersRus; }
inline const std::array<std::string, 4>& answersOf(const QuestionListModeEnglish& r) { return r.answersEng; }
inline const std::array<std::string, 4>& answersOf(const QuestionListMode& r) { return r.answers; }

namespace quiz {

void showNumber(kq::Label* label, std::int32_t value);
// The run score as the quizzes print it: "7/124".
void showScore(kq::Label* label, std::int32_t score, std::string_view tail);
void playClip(kq::Object* object, std::string_view clip);
void playSound(const kq::Component& quiz, const kq::SoundClip* clip);
void catchInput(kq::Object* panel, bool catches);
// The hint: hides the first two buttons, in button order, whose label is not the right answer.
void hideTwoWrong(const std::array<kq::Button*, 4>& butts, const std::array<kq::Label*, 4>& names,
                  const std::string& right);
void showButtons(const std::array<kq::Button*, 4>& butts);

}  // namespace quiz

// The steps the picture quiz and the text quiz take in the same order. Both name their fields alike; each says
// which records it draws, under which key it keeps its best score (bestKey) and what follows the score (scoreTail).
struct QuizSteps {
    // A best score only moves up: written when the run is strictly above the best as last read.
    template <class Quiz>
    static void keepBest(Quiz& q) {
        if (q.scoree > q.maxscore) q.services().store.set(Quiz::bestKey, q.scoree);
    }
    template <class Quiz>
    static void readBest(Quiz& q) {
        q.maxscore = q.services().store.get(Quiz::bestKey);
        quiz::showNumber(q.MaxScore, q.maxscore);
    }
    template <class Quiz>
    static void zeroScore(Quiz& q) {
        q.scoree = 0;
        quiz::showScore(q.TextScore, q.scoree, Quiz::scoreTail);
    }

    // A draw: an empty pool shows the win panel and leaves the question, its index and its labels as they were.
    template <class Quiz, class Record, class ShowPrompt>
    static void draw(Quiz& q, const std::vector<Record>& records, const Record*& current, ShowPrompt showPrompt) {
        auto& pool = q.qList.forDraw(records);
        if (pool.empty()) {
            q.CanvasTrue->show();
            q.services().log.line("You Win");
            return;
        }
        q.randQ = q.services().random.range(0, pool.count());
        current = pool.at(q.randQ);
        showPrompt(*current);
        shuffleAnswers(answersOf(*current), q.PersNames, q.services().random);
    }

    // Entering play, up to the wait before the start sound.
    template <class Quiz>
    static void enterPlay(Quiz& q) {
        q.maxscore = q.services().store.get(Quiz::bestKey);
        quiz::playClip(q.CanMenu, "CanMenuAnim");
        quiz::catchInput(q.CanMenu, false);
        q.OnClickPlay();
    }

    template <class Quiz>
    static void addPoint(Quiz& q) {
        ++q.scoree;
        quiz::showScore(q.TextScore, q.scoree, Quiz::scoreTail);
        keepBest(q);
    }

    // Judges answer button `index` against the current record of the language in force. No record yet (an empty
    // bank, or a language never drawn in) or a button that does not exist: the press does nothing.
    template <class Quiz, class Record>
    static void answer(Quiz& q, int index, const Record* current) {
        if (current == nullptr || index < 0 || index >= static_cast<int>(q.butts.size())) return;
        const auto i = static_cast<std::size_t>(index);
        kq::Object* pressed = &q.butts[i]->object();
        if (q.PersNames[i]->text() == answersOf(*current)[0]) {
            quiz::playSound(q, q.clipTr);
            quiz::playClip(pressed, "ButGren");
            q.ScoreUp();
            quiz::playClip(q.CheckTrue, "checkTr");
            if (q.scoree > q.maxscore) quiz::showNumber(q.MaxScore, q.scoree);
            // The removal 0.5 s later is for this question only: if it has already left the pool (a second press,
            // a wrong press meanwhile, or the win panel's stale index) nothing else may be taken out in its place.
            q.run(q.WaitFade(q.randQ, current));
            return;
        }
        quiz::playClip(q.checKFalse, "false");
        quiz::playSound(q, q.clipFl);
        quiz::playClip(pressed, "ButRed");
        q.qList.removeAt(q.randQ, current);
        q.run(q.LoseWaits());
        keepBest(q);
    }

    template <class Quiz, class Record>
    static void hint(Quiz& q, const Record* current) {
        if (current != nullptr) quiz::hideTwoWrong(q.butts, q.PersNames, answersOf(*current)[0]);
    }

    template <class Quiz>
    static void exitMenu(Quiz& q) {
        q.KunaiPos();
        q.MenuIm->setMaterial(q.reverseDis);
        keepBest(q);
        readBest(q);
        quiz::playClip(q.CanMenu, "CanMenuAnimPlus");
        quiz::catchInput(q.CanMenu, true);
        zeroScore(q);
    }

    template <class Quiz>
    static void again(Quiz& q) {
        keepBest(q);
        readBest(q);
        zeroScore(q);
        q.CanLose->hide();
        q.OnClickPlay();
    }

    // What ContinueAds does, all at once: the score and both score labels stay.
    template <class Quiz>
    static void goOn(Quiz& q) {
        q.CanLose->hide();
        q.ButtosActive();
        q.OnClickPlay();
    }

    template <class Quiz>
    static void kunaiHome(Quiz& q) {
        q.kunai1->layout.anchoredPosition = {0, 0};
        q.kunai2->layout.anchoredPosition = {0, 0};
    }
};

}  // namespace kavren
