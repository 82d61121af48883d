#include "platform/sdl/resample.h"

#include <algorithm>

namespace kq::sdl {

namespace {

// Back from premultiplied alpha, which the stretching needs so that see-through pixels lend no colour to edges.
void unpremultiply(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        Uint32* row = pixelRow(s, y);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            const Uint32 a = p >> 24;
            if (a == 0 || a == 255) continue;
            auto up = [a](Uint32 c) { return std::min<Uint32>(255u, (c * 255u + a / 2) / a); };
            row[x] = (a << 24) | (up((p >> 16) & 0xFF) << 16) | (up((p >> 8) & 0xFF) << 8) | up(p & 0xFF);
        }
    }
}

SurfacePtr stretched(SDL_Surface* from, int w, int h) {
    SurfacePtr out = makeSurface(w, h);
    if (out && SDL_SoftStretchLinear(from, nullptr, out.get(), nullptr) != 0) out.reset();
    return out;
}

}  // namespace

SurfacePtr resample(SDL_Surface* argb, int w, int h) {
    if (argb == nullptr || argb->format->format != SDL_PIXELFORMAT_ARGB8888 || w <= 0 || h <= 0) return nullptr;
    SurfacePtr work(SDL_DuplicateSurface(argb));
    if (argb->w == w && argb->h == h) return work;
    if (!work || SDL_PremultiplyAlpha(argb->w, argb->h, SDL_PIXELFORMAT_ARGB8888, argb->pixels, argb->pitch, SDL_PIXELFORMAT_ARGB8888,
                                      work->pixels, work->pitch) != 0) {
        return nullptr;
    }
    // Halved while it is still twice the size asked for or more: each halving averages two by two pixels, so a big
    // shrink takes in every source pixel instead of sampling a few and letting fine detail sparkle.
    while (work && work->w >= 2 * w && work->h >= 2 * h) work = stretched(work.get(), (work->w + 1) / 2, (work->h + 1) / 2);
    if (work && (work->w != w || work->h != h)) work = stretched(work.get(), w, h);
    if (work) unpremultiply(work.get());
    return work;
}

}  // namespace kq::sdl
