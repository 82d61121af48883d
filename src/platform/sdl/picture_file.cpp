#include "platform/sdl/picture_file.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>

// jpeglib.h wants size_t and FILE declared before it.
#include <jpeglib.h>
#include <png.h>

#include "platform/sdl/resample.h"

namespace kq::sdl {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to the setjmp of the
// function that called into the library. Those functions hold no object with a destructor across the jump.
struct JpegErrors {
    jpeg_error_mgr mgr;  // first: libjpeg hands back a pointer to it
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

JpegErrors& errorsOf(j_common_ptr c) { return *reinterpret_cast<JpegErrors*>(c->err); }

[[noreturn]] void stop(j_common_ptr c) {
    (*c->err->format_message)(c, errorsOf(c).message);
    std::longjmp(errorsOf(c).jump, 1);
}

void warn(j_common_ptr c, int level) {
    // Level -1 is corrupt data: a bad Huffman code, a missing marker, the end of the file before the end of the
    // picture. Shown, the rest would be grey; better not shown at all.
    if (level < 0) stop(c);
}

void quiet(j_common_ptr) {}

constexpr J_COLOR_SPACE kWords = SDL_BYTEORDER == SDL_LIL_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// One JPEG through libjpeg: the header alone, or the whole picture at 1/scale.
class Jpeg {
public:
    explicit Jpeg(const std::filesystem::path& file) : file_(std::fopen(file.c_str(), "rb")) {
        if (file_ == nullptr) {
            error = "cannot open the file";
            return;
        }
        info_.err = jpeg_std_error(&errors_.mgr);
        errors_.mgr.error_exit = stop;
        errors_.mgr.emit_message = warn;
        errors_.mgr.output_message = quiet;
        if (setjmp(errors_.jump) != 0) {
            error = errors_.message;
            return;
        }
        jpeg_create_decompress(&info_);
        created_ = true;
        jpeg_stdio_src(&info_, file_);
        jpeg_read_header(&info_, TRUE);
        w = static_cast<int>(info_.image_width);
        h = static_cast<int>(info_.image_height);
    }
    Jpeg(const Jpeg&) = delete;
    Jpeg& operator=(const Jpeg&) = delete;
    ~Jpeg() {
        if (created_) jpeg_destroy_decompress(&info_);
        if (file_ != nullptr) std::fclose(file_);
    }

    // Every row and the end marker: reading on to the end is what finds a file cut short after its last row.
    // `out` belongs to the caller, so that nothing with a destructor lives in this frame across a jump.
    bool decode(int scale, SurfacePtr& out) {
        if (setjmp(errors_.jump) != 0) {
            error = errors_.message;
            return false;
        }
        info_.out_color_space = kWords;
        info_.scale_num = 1;
        info_.scale_denom = static_cast<unsigned>(scale);
        jpeg_start_decompress(&info_);
        if (info_.output_components != 4) {
            error = "unexpected decoded layout";
            return false;
        }
        out = makeSurface(static_cast<int>(info_.output_width), static_cast<int>(info_.output_height));
        if (!out) {
            error = "out of memory";
            return false;
        }
        while (info_.output_scanline < info_.output_height) {
            JSAMPROW row = reinterpret_cast<JSAMPROW>(pixelRow(out.get(), static_cast<int>(info_.output_scanline)));
            if (jpeg_read_scanlines(&info_, &row, 1) != 1) {
                error = "the picture ends early";
                return false;
            }
        }
        jpeg_finish_decompress(&info_);
        return true;
    }

    int w = 0;
    int h = 0;
    std::string error;

private:
    jpeg_decompress_struct info_{};
    JpegErrors errors_{};
    std::FILE* file_ = nullptr;
    bool created_ = false;
};

// A PNG of any kind through libpng, each row decoded straight into the surface's ARGB words: no copy in the file's
// own layout to convert afterwards. A palette one (every picture the game ships, nearly) is read as one index a
// byte, each then its entry's word; any other is widened or narrowed to 8 bits of each of R, G, B and A by libpng.
// Chunks besides the pixels are held to a size (a text, a colour profile, unpacked or not), so a file that claims
// or unpacks to gigabytes of them is refused for it.
class Png {
public:
    // libpng's own cautious figure for any chunk it keeps, and for what a compressed one unpacks to.
    static constexpr png_alloc_size_t kMostChunkBytes = 8'000'000;

    explicit Png(const std::filesystem::path& file) : file_(std::fopen(file.c_str(), "rb")) {}
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;
    ~Png() {
        if (png_ != nullptr) png_destroy_read_struct(&png_, &info_, nullptr);
        if (file_ != nullptr) std::fclose(file_);
    }

    // `out` belongs to the caller, so that nothing with a destructor lives in this frame across libpng's jump.
    bool decode(SurfacePtr& out, Alpha alpha) {
        if (file_ == nullptr) return false;
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, stop, quiet);
        if (png_ == nullptr) return false;
        info_ = png_create_info_struct(png_);
        if (info_ == nullptr) return false;
        if (setjmp(png_jmpbuf(png_)) != 0) return false;
        png_init_io(png_, file_);
#ifdef PNG_IGNORE_ADLER32
        // Every chunk's own checksum, image data included, is still checked: damage is found all the same.
        png_set_option(png_, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
        png_set_user_limits(png_, kMostPictureSide, kMostPictureSide);
        png_set_chunk_malloc_max(png_, kMostChunkBytes);
        png_read_info(png_, info_);
        const int type = png_get_color_type(png_, info_);
        const bool palette = type == PNG_COLOR_TYPE_PALETTE;
        if (palette) {
            // One index a byte, whatever the depth in the file; each becomes its entry's ARGB word below.
            png_set_packing(png_);
        } else {
            if (png_get_bit_depth(png_, info_) == 16) png_set_strip_16(png_);  // the high byte, as the image library keeps it
            if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png_);
            png_set_expand(png_);  // grey of fewer than 8 bits, and a see-through colour as alpha
            const bool hasAlpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png_, info_, PNG_INFO_tRNS) != 0;
            if (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
                // Bytes B, G, R, A in memory: ARGB words on a little-endian machine.
                png_set_bgr(png_);
                if (!hasAlpha) png_set_filler(png_, 0xFF, PNG_FILLER_AFTER);
            } else {
                png_set_swap_alpha(png_);
                if (!hasAlpha) png_set_filler(png_, 0xFF, PNG_FILLER_BEFORE);
            }
        }
        png_set_interlace_handling(png_);
        png_read_update_info(png_, info_);
        out = makeSurface(static_cast<int>(png_get_image_width(png_, info_)), static_cast<int>(png_get_image_height(png_, info_)));
        if (!out) {
            std::snprintf(message_, sizeof message_, "out of memory");
            return false;
        }
        // libpng writes whole rows of its own reckoning: just the surface's four bytes a pixel, or one a palette index.
        if (png_get_rowbytes(png_, info_) != static_cast<png_size_t>(out->w) * (palette ? 1u : 4u)) {
            std::snprintf(message_, sizeof message_, "unexpected decoded layout");
            return false;
        }
        rows_ = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * static_cast<std::size_t>(out->h)));
        if (rows_ == nullptr) {
            std::snprintf(message_, sizeof message_, "out of memory");
            return false;
        }
        for (int y = 0; y < out->h; ++y) rows_[y] = reinterpret_cast<png_bytep>(pixelRow(out.get(), y));
        png_read_image(png_, rows_);
        std::free(rows_);
        rows_ = nullptr;
        if (palette) spreadIndices(out.get(), alpha);
        return true;
    }
    std::string error() const { return message_; }

    bool premultiplied = false;  // its colours come scaled by alpha already

private:
    // Each row holds its indices at its start: each becomes its palette entry's ARGB word, right to left, so that
    // no word lands on an index not read yet. An entry the palette lacks is opaque black, as libpng makes it.
    void spreadIndices(SDL_Surface* s, Alpha wanted) {
        std::array<Uint32, 256> argb;
        argb.fill(0xFF000000u);
        png_colorp colours = nullptr;
        int count = 0;
        png_get_PLTE(png_, info_, &colours, &count);
        png_bytep clearness = nullptr;
        int clear = 0;
        png_get_tRNS(png_, info_, &clearness, &clear, nullptr);
        for (int i = 0; i < std::min(count, 256); ++i) {
            const Uint32 a = i < clear && clearness != nullptr ? clearness[i] : 255u;
            argb[static_cast<std::size_t>(i)] = (a << 24) | (static_cast<Uint32>(colours[i].red) << 16) |
                                                (static_cast<Uint32>(colours[i].green) << 8) | colours[i].blue;
        }
        // Scaling 256 entries by their alpha is scaling every pixel.
        if (wanted == Alpha::Premultiplied) {
            SurfacePtr entries(SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), 256, 1, 32, 256 * 4, SDL_PIXELFORMAT_ARGB8888));
            if (!entries) png_error(png_, "out of memory");
            premultiply(entries.get());
            premultiplied = true;
        }
        for (int y = 0; y < s->h; ++y) {
            Uint32* row = pixelRow(s, y);
            const auto* index = reinterpret_cast<const Uint8*>(row);
            for (int x = s->w; x-- > 0;) row[x] = argb[index[x]];
        }
    }

    [[noreturn]] static void stop(png_structp png, png_const_charp what) {
        Png* self = static_cast<Png*>(png_get_error_ptr(png));
        std::snprintf(self->message_, sizeof self->message_, "%s", what);
        std::free(self->rows_);
        self->rows_ = nullptr;
        png_longjmp(png, 1);
    }
    static void quiet(png_structp, png_const_charp) {}

    std::FILE* file_ = nullptr;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    png_bytep* rows_ = nullptr;
    char message_[200] = "cannot decode the picture";
};

}  // namespace

int jpegScaleFor(int fullW, int fullH, int w, int h) {
    for (int d = 8; d > 1; d /= 2) {
        // libjpeg rounds a scaled size up.
        if ((fullW + d - 1) / d >= w && (fullH + d - 1) / d >= h) return d;
    }
    return 1;
}

SurfacePtr decodePicture(const std::filesystem::path& file, int atLeastW, int atLeastH, std::string& error) {
    return decodePicture(file, readPictureHeader(file), atLeastW, atLeastH, error);
}

SurfacePtr decodePicture(const std::filesystem::path& file, const PictureHeader& head, int atLeastW, int atLeastH,
                         std::string& error, Alpha alpha) {
    if (!head.error.empty()) {
        error = head.error;
        return nullptr;
    }
    SurfacePtr out;
    if (head.jpeg) {
        Jpeg jpeg(file);
        // What decoding costs was worked out from the header read before: it must be this very size.
        if (jpeg.error.empty() && (jpeg.w != head.w || jpeg.h != head.h)) jpeg.error = "the picture is not the size its header says";
        const int scale = atLeastW > 0 && atLeastH > 0 ? jpegScaleFor(jpeg.w, jpeg.h, atLeastW, atLeastH) : 1;
        if (jpeg.error.empty()) jpeg.decode(scale, out);
        if (!jpeg.error.empty()) {
            error = jpeg.error;
            return nullptr;
        }
        return out;
    }
    Png png(file);
    if (!png.decode(out, alpha)) {
        error = png.error();
        return nullptr;
    }
    if (out->w != head.w || out->h != head.h) {
        error = "the picture is not the size its header says";
        return nullptr;
    }
    if (alpha == Alpha::Premultiplied && !png.premultiplied) premultiply(out.get());
    return out;
}

}  // namespace kq::sdl
