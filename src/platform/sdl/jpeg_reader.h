#pragma once

#include <SDL2/SDL.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <string>

// jpeglib.h wants size_t and FILE declared before it.
#include <jpeglib.h>

#include "platform/sdl/sdl_handles.h"

namespace kq::sdl {

// One JPEG file read with libjpeg-turbo, at 1/1, 1/2, 1/4 or 1/8 of its size: the scaled decoding works in the
// DCT itself, so a big picture drawn small never exists at full size. Rows come out one at a time, top to
// bottom, as 0xAARRGGBB words (alpha always 255). Damage of any kind, a truncated file included, is an error:
// the reader stops and says why, rather than handing back a picture with a grey bottom.
class JpegReader {
public:
    explicit JpegReader(const std::filesystem::path& file);
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;
    ~JpegReader();

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // The picture's own size, known once the header is read.
    int width() const { return width_; }
    int height() const { return height_; }

    // The largest of 1, 2, 4, 8 that still gives at least w × h pixels (1 when the picture is not bigger).
    static int scaleFor(int fullW, int fullH, int w, int h);
    // Starts decoding at 1/denominator; false (and error()) when the picture cannot be decoded.
    bool start(int denominator);
    int outWidth() const { return outWidth_; }
    int outHeight() const { return outHeight_; }
    // The next row, outWidth() words. False on damage, and from then on.
    bool readRow(Uint32* into);
    // The whole picture at 1/denominator as a fresh surface, or null.
    SurfacePtr decodeAll(int denominator);

    struct Errors {
        jpeg_error_mgr mgr;  // first: libjpeg hands back a pointer to it
        std::jmp_buf jump;
        char message[JMSG_LENGTH_MAX];
    };

private:
    void fail(const char* why);

    jpeg_decompress_struct info_{};
    Errors errors_{};
    std::FILE* file_ = nullptr;
    bool created_ = false;
    bool started_ = false;
    int width_ = 0;
    int height_ = 0;
    int outWidth_ = 0;
    int outHeight_ = 0;
    std::string error_;
};

}  // namespace kq::sdl
