/*
 * Rows collect in a 32-row buffer, and each band goes to the texture in one update, converted
 * first if the texture's format needs it. After one failed step nothing more is uploaded and
 * finish() gives null.
 */
#include "platform/sdl/band_upload.h"

namespace kq::sdl {

BandUpload::BandUpload(SDL_Renderer* renderer, Uint32 format, int w, int h)
    : format_(format), w_(w), band_(static_cast<std::size_t>(w) * kRows) {
    texture_.reset(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, w, h));
    // Our rows are ARGB words, which are XRGB ones too; any other texture format needs its band converted.
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) converted_.resize(band_.size());
}

TexturePtr BandUpload::finish() {
    flush();
    if (!good_) texture_.reset();
    return std::move(texture_);
}

void BandUpload::flush() {
    // Rows first_ up to next_ are still waiting: with a height of 70, finish() sends the last 6,
    // from row 64.
    const int rows = next_ - first_;
    if (rows <= 0 || !texture_) return;
    const SDL_Rect rect{0, first_, w_, rows};
    const void* pixels = band_.data();
    if (!converted_.empty()) {
        good_ = good_ && SDL_ConvertPixels(w_, rows, SDL_PIXELFORMAT_ARGB8888, band_.data(), w_ * 4, format_,
                                           converted_.data(), w_ * 4) == 0;
        pixels = converted_.data();
    }
    good_ = good_ && SDL_UpdateTexture(texture_.get(), &rect, pixels, w_ * 4) == 0;
    // Marks the band as sent, so a second flush finds no rows.
    first_ = next_;
}

}  // namespace kq::sdl
