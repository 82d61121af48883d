/*
 * Ties the names content may write for each engine component to the members or setters that take
 * their values. Plain members go in through field(), words that stand for an enum value through
 * choice(), and values that need a call on the component through a custom() lambda fed by a
 * FieldReader. One call to registerEngineTypes fills the registry it is given; the option helpers
 * above it hold no state that changes.
 */
#include "platform/engine_types.h"

#include "platform/button.h"
#include "platform/clip_player.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/panel_group.h"
#include "platform/sound_player.h"

namespace kq {

namespace {
const FieldOptions kOptional{.optional = true};
// Optional like kOptional, but with bounds on the number; each numeric field below passes its own
// range.
FieldOptions within(const NumberRange& range) { return {.optional = true, .range = range}; }
// Shared by alignX and alignY, so a word added here is accepted for both.
const std::vector<std::pair<std::string, Label::Align>> kAlignWords = {
    {"start", Label::Align::Start}, {"center", Label::Align::Center}, {"end", Label::Align::End}};
}  // namespace

void registerEngineTypes(Registry& r) {
    // Text and font go through their setters because those raise revision() when the value
    // changes; a backend that keeps rendered text relies on that to know it is stale.
    r.component<Label>("Label")
        .custom("text", [](Label& l, FieldReader& in) { l.setText(in.readText({})); }, kOptional)
        .custom("font", [](Label& l, FieldReader& in) { l.setFont(in.readFont()); }, kOptional)
        .field(KQ_MEMBER(Label, fontSize), within(ranges::kFontSize))
        .field(KQ_MEMBER(Label, minFontSize), within(ranges::kMinFontSize))
        .field(KQ_MEMBER(Label, lineSpacing), within(ranges::kLineSpacing))
        .field(KQ_MEMBER(Label, color), kOptional)
        .choice("alignX", &Label::alignX, kAlignWords, kOptional)
        .choice("alignY", &Label::alignY, kAlignWords, kOptional)
        .field(KQ_MEMBER(Label, wrap), kOptional)
        .field(KQ_MEMBER(Label, catchesInput), kOptional)
        .field(KQ_MEMBER(Label, outlineColor), kOptional)
        .field(KQ_MEMBER(Label, outlineWidth), within(ranges::kOutlineWidth));

    // The sprite and material pointers are private, hence the setters; setMaterial also starts the
    // material's effect.
    r.component<Image>("Image")
        .custom("sprite", [](Image& i, FieldReader& in) { i.setSprite(in.readSprite()); }, kOptional)
        .custom("material", [](Image& i, FieldReader& in) { i.setMaterial(in.readMaterial()); }, kOptional)
        .field(KQ_MEMBER(Image, color), kOptional)
        .choice("shape", &Image::shape,
                {{"rect", Image::Shape::Rect}, {"rounded", Image::Shape::Rounded}, {"ellipse", Image::Shape::Ellipse}}, kOptional)
        .field(KQ_MEMBER(Image, cornerRadius), within(ranges::kCornerRadius))
        .field(KQ_MEMBER(Image, borderColor), kOptional)
        .field(KQ_MEMBER(Image, borderWidth), within(ranges::kBorderWidth))
        .field(KQ_MEMBER(Image, preserveAspect), kOptional)
        .field(KQ_MEMBER(Image, catchesInput), kOptional);

    r.component<Button>("Button")
        .field(KQ_MEMBER(Button, interactable), kOptional)
        .field(KQ_MEMBER(Button, onClick), kOptional)
        .field(KQ_MEMBER(Button, normalTint), kOptional)
        .field(KQ_MEMBER(Button, pressedTint), kOptional)
        .field(KQ_MEMBER(Button, disabledTint), kOptional)
        .field(KQ_MEMBER(Button, pressedScale), within(ranges::kPressedScale));

    r.component<PanelGroup>("PanelGroup")
        .field(KQ_MEMBER(PanelGroup, catchesInput), kOptional)
        .field(KQ_MEMBER(PanelGroup, alpha), within(ranges::kAlpha));

    r.component<ClipPlayer>("ClipPlayer")
        .custom("clips", [](ClipPlayer& p, FieldReader& in) {
            // Clips are added in the order content lists them: three entries give addClip for i =
            // 0, 1 and 2, and an empty list adds none.
            const std::size_t n = in.beginList(0);
            for (std::size_t i = 0; i < n; ++i) in.item(i, [&] { p.addClip(in.readClip()); });
        }, kOptional);

    r.component<SoundPlayer>("SoundPlayer").field(KQ_MEMBER(SoundPlayer, volume), within(ranges::kVolume));
}

}  // namespace kq
