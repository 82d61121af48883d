#include "modes/wait_can.h"

#include "platform/sequence.h"
#include "ui/screen_steps.h"

namespace kavren {

namespace {

// How long a going panel stays on screen, still taking taps, before it is hidden.
constexpr double kFadeOutTime = 0.6;

}  // namespace

// The fades only start clips: showing the panel that comes in is the press's own business.
void WaitCan::CanACtive() { screen::playClip(*canvassss, "canFadee"); }

void WaitCan::CanACtiveArcade() {
    screen::playClip(*canvassss, "canFadee");
    screen::playClip(*canvasArc, "canFadee");
}

void WaitCan::Menuu() {
    screen::playClip(*canvassss, "MenuFade");
    run(offCanss());
}

void WaitCan::ArcadeMenu() {
    for (kq::Object* panel : canssss) screen::playClip(*panel, "MenuFade");
    run(offCanssArcade());
}

kq::Sequence WaitCan::offCanss() {
    co_await kq::seconds(kFadeOutTime);
    CanDelete->hide();
}

kq::Sequence WaitCan::offCanssArcade() {
    co_await kq::seconds(kFadeOutTime);
    for (kq::Object* panel : canssss) panel->hide();
    // A miss in the arcade may have stopped the menu's input; the menu must answer again once the run is gone.
    screen::catchInput(*canMenu, true);
}

}  // namespace kavren
