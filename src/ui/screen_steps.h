#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/assets.h"
#include "platform/button.h"
#include "platform/component.h"
#include "platform/label.h"
#include "platform/object.h"

// The small things every screen component does to the elements it holds. Its references come from content and the
// loader has checked them (each named object is there, with the clips and groups its field asks for), so these
// take references and check nothing twice.
namespace kavren::screen {

// Plays a clip on the object's clip player; an object that has none plays nothing.
void playClip(kq::Object& object, std::string_view clip);
// A one-shot sound on the sound player of the component's own object.
void playSound(const kq::Component& on, const kq::SoundClip* clip, float volumeScale = 1.0f);
// Whether the panel (and all below it) takes pointer input.
void catchInput(kq::Object& panel, bool catches);
void showNumber(kq::Label& label, std::int32_t value);

// The hint of every four-answer quiz: hides the first two buttons, in button order, whose label is not the right
// answer. A button that shows the right answer is never hidden.
void hideTwoWrong(const std::array<kq::Button*, 4>& butts, const std::array<kq::Label*, 4>& names,
                  const std::string& right);
void showButtons(const std::array<kq::Button*, 4>& butts);

}  // namespace kavren::screen
