/*
 * Carries out small steps on the objects, buttons and labels that screen components pass in, and
 * keeps nothing between calls. The clip, sound and input steps look up the part they need on the
 * object and do nothing when it is absent.
 */
#include "ui/screen_steps.h"

#include "platform/clip_player.h"
#include "platform/panel_group.h"
#include "platform/sound_player.h"

namespace kavren::screen {

void playClip(kq::Object& object, std::string_view clip) {
    if (auto* player = object.get<kq::ClipPlayer>()) player->play(clip);
}

void playSound(const kq::Component& on, const kq::SoundClip* clip, float volumeScale) {
    if (auto* player = on.object().get<kq::SoundPlayer>()) player->playOnce(clip, volumeScale);
}

void catchInput(kq::Object& panel, bool catches) {
    if (auto* group = panel.get<kq::PanelGroup>()) group->catchesInput = catches;
}

void showNumber(kq::Label& label, std::int32_t value) { label.setText(std::to_string(value)); }

void hideTwoWrong(const std::array<kq::Button*, 4>& butts, const std::array<kq::Label*, 4>& names,
                  const std::string& right) {
    int hidden = 0;
    for (std::size_t i = 0; i < butts.size(); ++i) {
        // Answers are compared by label text, so the labels must already show the current
        // question. With the right answer on button 1, buttons 0 and 2 are hidden and 3 stays.
        if (names[i]->text() == right) continue;
        if (hidden == 2) return;
        butts[i]->object().hide();
        ++hidden;
    }
}

// Shows all four whatever their state, which undoes hideTwoWrong.
void showButtons(const std::array<kq::Button*, 4>& butts) {
    for (auto* b : butts) b->object().show();
}

}  // namespace kavren::screen
