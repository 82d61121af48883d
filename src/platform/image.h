#pragma once

#include "platform/assets.h"
#include "platform/element.h"
#include "platform/math.h"

namespace kq {

// A picture, or a plain shape when it has no picture: rectangle, rounded rectangle or ellipse, tinted by colour.
class Image : public Element {
public:
    void draw(Canvas& canvas, const DrawState& state) const override { canvas.image(*this, state); }
    bool takesInput() const override { return catchesInput; }

    enum class Shape { Rect, Rounded, Ellipse };

    const Sprite* sprite() const { return sprite_; }
    void setSprite(const Sprite* sprite) { sprite_ = sprite; }

    const Material* material() const { return material_; }
    // Swapping the material restarts its effect from now.
    void setMaterial(const Material* material);
    double materialStart() const { return materialStart_; }
    // 0 at the moment the material was set, 1 when its effect is over. Needs the image to sit on an object.
    float materialProgress() const;

    Color color{1, 1, 1, 1};
    Shape shape = Shape::Rect;
    float cornerRadius = 0.0f;  // reference units, for Rounded
    Color borderColor{0, 0, 0, 0};
    float borderWidth = 0.0f;
    bool preserveAspect = false;
    bool catchesInput = true;

private:
    const Sprite* sprite_ = nullptr;
    const Material* material_ = nullptr;
    double materialStart_ = 0.0;
};

}  // namespace kq
