#include "platform/sdl/clipped_copy.h"

#include <algorithm>
#include <cmath>

namespace kq::sdl {

namespace {

// The texels [first, last) of a texture `texels` wide laid over [at, at + size) that cover [from, to).
void covering(float at, float size, int texels, float from, float to, int& first, int& last) {
    const double perTexel = static_cast<double>(size) / texels;
    // Clamped before they become whole numbers: far off screen, they would not fit in one.
    first = static_cast<int>(std::clamp(std::floor((from - at) / perTexel), 0.0, static_cast<double>(texels)));
    last = static_cast<int>(std::clamp(std::ceil((to - at) / perTexel), static_cast<double>(first), static_cast<double>(texels)));
}

}  // namespace

void copyClipped(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& dst, SDL_RendererFlip flip) {
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    if (clip.w <= 0 || clip.h <= 0) {
        clip = {0, 0, 0, 0};
        SDL_GetRendererOutputSize(renderer, &clip.w, &clip.h);
    }
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // Anything of about the screen's size is copied whole, as it always was.
    const double area = static_cast<double>(dst.w) * dst.h;
    if (tw <= 0 || th <= 0 || area <= 4.0 * clip.w * clip.h) {
        SDL_RenderCopyExF(renderer, texture, nullptr, &dst, 0.0, nullptr, flip);
        return;
    }
    int x0 = 0;
    int x1 = 0;
    int y0 = 0;
    int y1 = 0;
    covering(dst.x, dst.w, tw, static_cast<float>(clip.x), static_cast<float>(clip.x + clip.w), x0, x1);
    covering(dst.y, dst.h, th, static_cast<float>(clip.y), static_cast<float>(clip.y + clip.h), y0, y1);
    if (x1 <= x0 || y1 <= y0) return;
    const float sx = dst.w / static_cast<float>(tw);
    const float sy = dst.h / static_cast<float>(th);
    const SDL_FRect part{dst.x + static_cast<float>(x0) * sx, dst.y + static_cast<float>(y0) * sy,
                         static_cast<float>(x1 - x0) * sx, static_cast<float>(y1 - y0) * sy};
    // A mirrored copy shows texel tw - 1 - x where an upright one shows x.
    const bool mirrorX = (flip & SDL_FLIP_HORIZONTAL) != 0;
    const bool mirrorY = (flip & SDL_FLIP_VERTICAL) != 0;
    const SDL_Rect src{mirrorX ? tw - x1 : x0, mirrorY ? th - y1 : y0, x1 - x0, y1 - y0};
    SDL_RenderCopyExF(renderer, texture, &src, &part, 0.0, nullptr, flip);
}

}  // namespace kq::sdl
