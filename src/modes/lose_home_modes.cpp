#include "modes/lose_home_modes.h"

#include "modes/victory_game.h"
#include "modes/wait_can.h"

namespace kavren {

void LoseHomeModes::BackToMenu() {
    VictoryGame& v = *extraModes;
    v.CanLose->hide();
    v.CanRayOn();
    if (v.ArcadeBool) {
        v.ArcadeExit();
        arcadeFade->ArcadeMenu();
        return;
    }
    // The panels stack (yes/no over man/woman over the test): the top-most one shown is the mode that missed.
    if (v.CanYes->shownSelf()) {
        v.ExitMenuYes();
        yesFade->Menuu();
    } else if (v.CanMan->shownSelf()) {
        v.ExitMenuMan();
        manFade->Menuu();
    } else if (v.CanClassic->shownSelf()) {
        v.ExitMenuTest();
        testFade->Menuu();
    }
}

}  // namespace kavren
