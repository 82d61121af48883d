#pragma once

#include <array>

#include "platform/component.h"
#include "platform/object.h"

namespace kavren {

// Panel moves on the extra-modes screen: fades a panel in, fades one out and hides it a moment later, and takes
// the whole arcade away at once. It keeps no game state; the presses that move panels call it beside VictoryGame.
class WaitCan : public kq::Component {
public:
    kq::Object* canvassss = nullptr;  // fades in (canFadee) or out (MenuFade)
    kq::Object* canvasArc = nullptr;  // the arcade panel, faded in with canvassss
    kq::Object* CanDelete = nullptr;  // hidden once canvassss has faded out
    kq::Object* canMenu = nullptr;    // gets its pointer input back when the arcade has gone
    std::array<kq::Object*, 4> canssss{};

    void CanACtive();
    void CanACtiveArcade();
    void Menuu();
    void ArcadeMenu();

private:
    kq::Sequence offCanss();
    kq::Sequence offCanssArcade();
};

}  // namespace kavren
