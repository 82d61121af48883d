#include "modes/wait_can.h"

#include "platform/clip_player.h"
#include "platform/panel_group.h"
#include "platform/sequence.h"

namespace kavren {

namespace {

// How long a going panel stays on screen, still taking taps, before it is hidden.
constexpr double kFadeOutTime = 0.6;

void playClip(kq::Object* o, const char* clip) {
    if (o == nullptr) return;
    if (auto* player = o->get<kq::ClipPlayer>()) player->play(clip);
}

}  // namespace

// The fades only start clips: showing the panel that comes in is the press's own business.
void WaitCan::CanACtive() { playClip(canvassss, "canFadee"); }

void WaitCan::CanACtiveArcade() {
    playClip(canvassss, "canFadee");
    playClip(canvasArc, "canFadee");
}

void WaitCan::Menuu() {
    playClip(canvassss, "MenuFade");
    run(offCanss());
}

void WaitCan::ArcadeMenu() {
    for (kq::Object* panel : canssss) playClip(panel, "MenuFade");
    run(offCanssArcade());
}

kq::Sequence WaitCan::offCanss() {
    co_await kq::seconds(kFadeOutTime);
    if (CanDelete != nullptr) CanDelete->hide();
}

kq::Sequence WaitCan::offCanssArcade() {
    co_await kq::seconds(kFadeOutTime);
    for (kq::Object* panel : canssss) {
        if (panel != nullptr) panel->hide();
    }
    // A miss in the arcade may have stopped the menu's input; the menu must answer again once the run is gone.
    if (canMenu != nullptr) {
        if (auto* group = canMenu->get<kq::PanelGroup>()) group->catchesInput = true;
    }
}

}  // namespace kavren
