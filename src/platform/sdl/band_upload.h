#pragma once

#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace kq::sdl {

// A static texture filled a band of rows at a time, so that a picture on its way there never exists whole
// outside it.
class BandUpload {
public:
    static constexpr int kRows = 32;

    // A w × h texture in `format`; rows are handed in as ARGB words.
    BandUpload(SDL_Renderer* renderer, Uint32 format, int w, int h);
    bool ready() const { return texture_ != nullptr; }
    // Where row y goes; rows are asked for top to bottom.
    Uint32* row(int y) {
        if (y - first_ >= kRows) {
            flush();
            first_ = y;
        }
        next_ = y + 1;
        return &band_[static_cast<std::size_t>(y - first_) * static_cast<std::size_t>(w_)];
    }
    // The texture, once every row is in; null when an upload failed.
    TexturePtr finish();

private:
    void flush();

    Uint32 format_;
    int w_;
    std::vector<Uint32> band_;
    std::vector<Uint32> converted_;
    TexturePtr texture_;
    int first_ = 0;
    int next_ = 0;
    bool good_ = true;
};

}  // namespace kq::sdl
