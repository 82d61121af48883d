#include "platform/engine_types.h"

#include "platform/button.h"
#include "platform/clip_player.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/panel_group.h"
#include "platform/sound_player.h"

namespace kq {

namespace {
constexpr FieldOptions kOptional{.optional = true};
const std::vector<std::pair<std::string, Label::Align>> kAlignWords = {
    {"start", Label::Align::Start}, {"center", Label::Align::Center}, {"end", Label::Align::End}};
}  // namespace

void registerEngineTypes(Registry& r) {
    r.component<Label>("Label")
        .custom("text", [](Label& l, FieldReader& in) { l.setText(in.readText({})); }, kOptional)
        .custom("font", [](Label& l, FieldReader& in) { l.setFont(in.readFont()); }, kOptional)
        .field("fontSize", &Label::fontSize, kOptional)
        .field("minFontSize", &Label::minFontSize, kOptional)
        .field("lineSpacing", &Label::lineSpacing, kOptional)
        .field("color", &Label::color, kOptional)
        .choice("alignX", &Label::alignX, kAlignWords, kOptional)
        .choice("alignY", &Label::alignY, kAlignWords, kOptional)
        .field("wrap", &Label::wrap, kOptional)
        .field("catchesInput", &Label::catchesInput, kOptional)
        .field("outlineColor", &Label::outlineColor, kOptional)
        .field("outlineWidth", &Label::outlineWidth, kOptional);

    r.component<Image>("Image")
        .custom("sprite", [](Image& i, FieldReader& in) { i.setSprite(in.readSprite()); }, kOptional)
        .custom("material", [](Image& i, FieldReader& in) { i.setMaterial(in.readMaterial()); }, kOptional)
        .field("color", &Image::color, kOptional)
        .choice("shape", &Image::shape,
                {{"rect", Image::Shape::Rect}, {"rounded", Image::Shape::Rounded}, {"ellipse", Image::Shape::Ellipse}}, kOptional)
        .field("cornerRadius", &Image::cornerRadius, kOptional)
        .field("borderColor", &Image::borderColor, kOptional)
        .field("borderWidth", &Image::borderWidth, kOptional)
        .field("preserveAspect", &Image::preserveAspect, kOptional)
        .field("catchesInput", &Image::catchesInput, kOptional);

    r.component<Button>("Button")
        .field("interactable", &Button::interactable, kOptional)
        .field("onClick", &Button::onClick, kOptional)
        .field("normalTint", &Button::normalTint, kOptional)
        .field("pressedTint", &Button::pressedTint, kOptional)
        .field("disabledTint", &Button::disabledTint, kOptional)
        .field("pressedScale", &Button::pressedScale, kOptional);

    r.component<PanelGroup>("PanelGroup")
        .field("catchesInput", &PanelGroup::catchesInput, kOptional)
        .field("alpha", &PanelGroup::alpha, kOptional);

    r.component<ClipPlayer>("ClipPlayer")
        .custom("clips", [](ClipPlayer& p, FieldReader& in) {
            const std::size_t n = in.beginList(0);
            for (std::size_t i = 0; i < n; ++i) in.item(i, [&] { p.addClip(in.readClip()); });
        }, kOptional);

    r.component<SoundPlayer>("SoundPlayer").field("volume", &SoundPlayer::volume, kOptional);
}

}  // namespace kq
