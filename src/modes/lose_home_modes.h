#pragma once

#include "platform/component.h"

namespace kavren {

class VictoryGame;
class WaitCan;

// The home button of the extra modes' lose panel: back to the screen's own menu from the mode that missed, the way
// that mode's own back button goes (the arcade's, in an arcade run). The panels take taps again, as the miss had
// stopped them.
class LoseHomeModes : public kq::Component {
public:
    VictoryGame* extraModes = nullptr;
    // The fades of the three mode panels and of the arcade bar.
    WaitCan* testFade = nullptr;
    WaitCan* yesFade = nullptr;
    WaitCan* manFade = nullptr;
    WaitCan* arcadeFade = nullptr;

    void BackToMenu();
};

}  // namespace kavren
