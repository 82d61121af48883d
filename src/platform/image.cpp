/*
 * Times a material's effect on the scene's clock, storing only its start.
 */
#include "platform/image.h"

#include <algorithm>

#include "platform/scene.h"

namespace kq {

void Image::setMaterial(const Material* material) {
    material_ = material;
    materialStart_ = scene().clock().now();
}

float Image::materialProgress() const {
    if (material_ == nullptr || material_->duration <= 0.0f) return 1.0f;
    // Started at 10 with duration 2, it gives 0.5 at 11.
    const double t = (scene().clock().now() - materialStart_) / material_->duration;
    return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

}  // namespace kq
