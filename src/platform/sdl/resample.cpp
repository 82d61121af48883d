#include "platform/sdl/resample.h"

#include <algorithm>

namespace kq::sdl {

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

// Colours scaled by alpha, rounded down as SDL's own premultiplying does; most pixels of a cut-out are wholly
// opaque or wholly clear, and go by without arithmetic.
void premultiply(SDL_Surface* argb) {
    for (int y = 0; y < argb->h; ++y) {
        Uint32* row = pixelRow(argb, y);
        for (int x = 0; x < argb->w; ++x) {
            const Uint32 p = row[x];
            const Uint32 a = p >> 24;
            if (a == 255) continue;
            if (a == 0) {
                row[x] = 0;
                continue;
            }
            auto down = [a](Uint32 c) { return c * a / 255u; };
            row[x] = (a << 24) | (down((p >> 16) & 0xFF) << 16) | (down((p >> 8) & 0xFF) << 8) | down(p & 0xFF);
        }
    }
}

namespace {

SurfacePtr stretched(SDL_Surface* from, int w, int h) {
    SurfacePtr out = makeSurface(w, h);
    if (out && SDL_SoftStretchLinear(from, nullptr, out.get(), nullptr) != 0) out.reset();
    return out;
}

}  // namespace

bool fullyOpaque(SDL_Surface* argb) {
    for (int y = 0; y < argb->h; ++y) {
        const Uint32* row = pixelRow(argb, y);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) != 0xFF) return false;
        }
    }
    return true;
}

SurfacePtr resample(SDL_Surface* premultiplied, int w, int h) {
    if (premultiplied == nullptr || premultiplied->format->format != SDL_PIXELFORMAT_ARGB8888 || w <= 0 || h <= 0) {
        return nullptr;
    }
    SurfacePtr work;
    SDL_Surface* from = premultiplied;
    if (from->w == w && from->h == h) {
        work.reset(SDL_DuplicateSurface(from));
        if (!work) return nullptr;
    }
    // Halved while it is still twice the size asked for or more: each halving averages two by two pixels, so a big
    // shrink takes in every source pixel instead of sampling a few and letting fine detail sparkle.
    while (from->w >= 2 * w && from->h >= 2 * h) {
        work = stretched(from, (from->w + 1) / 2, (from->h + 1) / 2);
        if (!work) return nullptr;
        from = work.get();
    }
    if (from->w != w || from->h != h) {
        work = stretched(from, w, h);
        if (!work) return nullptr;
    }
    unpremultiply(work.get());
    return work;
}

}  // namespace kq::sdl
