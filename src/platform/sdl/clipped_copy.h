#pragma once

#include <SDL2/SDL.h>

namespace kq::sdl {

// Copies a texture stretched over `dst`, as SDL_RenderCopyExF does, but when `dst` is far bigger than the renderer's
// clip (a picture or a shape drawn past the screen), only the whole texels that land inside the clip, to exactly
// where they land: some renderers (the software one) would otherwise work through every pixel of `dst`, on
// screen or not.
void copyClipped(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& dst,
                 SDL_RendererFlip flip = SDL_FLIP_NONE);

}  // namespace kq::sdl
