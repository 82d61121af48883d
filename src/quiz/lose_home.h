#pragma once

#include "platform/component.h"

namespace kavren {

class KavrenGame;
class KavrenQuestion;

// The back-to-menu button of the lose panel both quizzes share. Only the quiz whose miss put the panel up goes back
// to its menu: sending the other one too would play its return and reverse dissolve for nothing, and the next time
// it opened its game would show through a fading menu with a live Play button under the finger.
class LoseHome : public kq::Component {
public:
    KavrenGame* pictureQuiz = nullptr;
    KavrenQuestion* textQuiz = nullptr;

    void BackToMenu();

};

}  // namespace kavren
