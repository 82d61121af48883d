/*
 * Asks each quiz by itself whether its run is lost, so a quiz not in one is left alone.
 */
#include "quiz/lose_home.h"

#include "quiz/kavren_game.h"
#include "quiz/kavren_question.h"

namespace kavren {

void LoseHome::BackToMenu() {
    if (pictureQuiz->lostRun()) pictureQuiz->ExitMenu();
    if (textQuiz->lostRun()) textQuiz->ExitMenu();
}

}  // namespace kavren
