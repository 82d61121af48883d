#include "screens/lose_teach.h"

#include <algorithm>

#include "content/keys.h"
#include "modes/victory_game.h"
#include "platform/services.h"
#include "quiz/kavren_game.h"
#include "quiz/kavren_question.h"

namespace kavren {

namespace {

std::size_t slot(int language) { return language == 1 ? 1u : 0u; }

}  // namespace

LoseTeach::Lesson LoseTeach::fromQuizzes(int language) const {
    Lesson l;
    // Only the quiz that lost is in a lost run; the other has nothing to teach.
    if (pictureQuiz->lostRun()) {
        const QuestionList* en = pictureQuiz->currentQ;
        const QuestionListRus* ru = pictureQuiz->currentQRus;
        if (language == 1 && ru != nullptr) {
            l = {ru->persImageRus, {}, ru->answersRus[0], pictureQuiz->scoree, pictureQuiz->maxscore, true};
        } else if (language != 1 && en != nullptr) {
            l = {en->persImage, {}, en->answers[0], pictureQuiz->scoree, pictureQuiz->maxscore, true};
        }
    } else if (textQuiz->lostRun()) {
        const QuestionListModeEnglish* en = textQuiz->currentQEng;
        const QuestionListMode* ru = textQuiz->currentQ;
        if (language == 1 && ru != nullptr) {
            l = {nullptr, ru->questionnns, ru->answers[0], textQuiz->scoree, textQuiz->maxscore, true};
        } else if (language != 1 && en != nullptr) {
            l = {nullptr, en->questionsEng, en->answersEng[0], textQuiz->scoree, textQuiz->maxscore, true};
        }
    }
    return l;
}

LoseTeach::Lesson LoseTeach::fromExtraModes(int language) const {
    Lesson l;
    const VictoryGame& v = *extraModes;
    const std::size_t s = slot(language);
    // The mode on screen is the one that was missed. The arcade stacks the panels (the man/woman one over the
    // test, the yes/no one over both), so the top-most shown is the one in play.
    if (v.CanYes != nullptr && v.CanYes->shownSelf() && v.currentQYes != nullptr) {
        l = {nullptr, v.currentQYes->questionnnYes, v.currentQYes->answersYes[0] ? yesWord[s] : noWord[s], v.scoree,
             v.maxscoreYes, true};
    } else if (v.CanMan != nullptr && v.CanMan->shownSelf() && v.currentQMan != nullptr) {
        l = {nullptr, v.currentQMan->questionnnMan, v.currentQMan->answersMan[0] ? manWord[s] : womanWord[s],
             v.scoree, v.maxscoreMan, true};
    } else if (v.CanClassic != nullptr && v.CanClassic->shownSelf() && v.currentQ != nullptr) {
        l = {nullptr, v.currentQ->questionnnTest, v.currentQ->answersTest[0], v.scoree, v.maxscoreTest, true};
    }
    if (l.known && v.ArcadeBool) {
        l.score = v.arcScore;
        l.best = v.maxArcSCore;
    }
    return l;
}

void LoseTeach::Teach() {
    const int language = services().store.get(keys::Language);
    // The panel it sits on tells whose loss it teaches: the extra modes' own, or the one the two quizzes share.
    const Lesson l = &object() == extraModes->CanLose ? fromExtraModes(language) : fromQuizzes(language);
    const std::size_t s = slot(language);
    missedPicture->object().setShown(l.picture != nullptr);
    if (l.picture != nullptr) missedPicture->setSprite(l.picture);
    missedQuestion->setText(l.question);
    if (!l.known) {
        rightAnswer->setText({});
        scoreLine->setText({});
        return;
    }
    rightAnswer->setText(rightWord[s] + "\n" + l.answer);
    // the best as it stands now: a run that beat it is the best already
    scoreLine->setText(scoreWord[s] + " " + std::to_string(l.score) + "   ·   " + bestWord[s] + " " +
                       std::to_string(std::max(l.score, l.best)));
}

}  // namespace kavren
