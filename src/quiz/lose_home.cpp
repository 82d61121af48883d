/*
 * Sends the lose panel's menu press to the quiz that reports a lost run.
 */
#include "quiz/lose_home.h"

#include "quiz/kavren_game.h"
#include "quiz/kavren_question.h"

namespace kavren {

void LoseHome::BackToMenu() {
    // ExitMenu clears that flag, so a repeated press does nothing.
    if (pictureQuiz->lostRun()) pictureQuiz->ExitMenu();
    if (textQuiz->lostRun()) textQuiz->ExitMenu();
}

void LoseHome::registerType(kq::Registry& r) {
    using H = LoseHome;
    r.component<H>("LoseHome")
        .field(KQ_MEMBER(H, pictureQuiz))
        .field(KQ_MEMBER(H, textQuiz))
        .op(KQ_MEMBER(H, BackToMenu));
}

}  // namespace kavren
