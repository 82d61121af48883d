#pragma once

#include <string>

#include "platform/assets.h"
#include "platform/element.h"
#include "platform/math.h"

namespace kq {

// A text on screen. Line breaks in the text break lines; with wrap on, long lines also break at spaces.
class Label : public Element {
public:
    enum class Align { Start, Center, End };

    void draw(Canvas& canvas, const DrawState& state) const override {
        if (!text_.empty()) canvas.text(*this, state);
    }
    bool takesInput() const override { return catchesInput; }

    const std::string& text() const { return text_; }
    void setText(std::string text) {
        if (text != text_) {
            text_ = std::move(text);
            ++revision_;
        }
    }
    const Font* font() const { return font_; }
    void setFont(const Font* font) {
        if (font != font_) {
            font_ = font;
            ++revision_;
        }
    }
    // Bumped whenever text or font changes, so a backend can keep its rendered text until then.
    unsigned revision() const { return revision_; }

    float fontSize = 48.0f;      // reference units
    float minFontSize = 0.0f;    // when above 0, the text shrinks down to this size to fit its rectangle
    float lineSpacing = 1.0f;
    Color color{1, 1, 1, 1};
    Align alignX = Align::Center;
    Align alignY = Align::Center;
    bool wrap = true;
    bool catchesInput = false;
    Color outlineColor{0, 0, 0, 0};  // drawn only when its alpha is above 0
    float outlineWidth = 0.0f;

private:
    std::string text_;
    const Font* font_ = nullptr;
    unsigned revision_ = 0;
};

}  // namespace kq
