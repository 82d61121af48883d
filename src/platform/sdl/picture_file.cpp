#include "platform/sdl/picture_file.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <string>

// jpeglib.h wants size_t and FILE declared before it.
#include <jpeglib.h>

namespace kq::sdl {

namespace {

constexpr std::array<unsigned char, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t bigEndian(const unsigned char* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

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

}  // namespace

int jpegScaleFor(int fullW, int fullH, int w, int h) {
    for (int d = 8; d > 1; d /= 2) {
        // libjpeg rounds a scaled size up.
        if ((fullW + d - 1) / d >= w && (fullH + d - 1) / d >= h) return d;
    }
    return 1;
}

PictureHeader readPictureHeader(const std::filesystem::path& file) {
    PictureHeader head;
    std::array<unsigned char, 26> bytes{};
    {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            head.error = "cannot open the file";
            return head;
        }
        in.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
        if (in.gcount() < 3) {
            head.error = "not a PNG or JPEG picture";
            return head;
        }
    }
    std::uint32_t w = 0;
    std::uint32_t h = 0;
    if (std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) {
        // The first chunk is always the header: its width and height come right after its name.
        if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') {
            head.error = "a PNG without its header";
            return head;
        }
        w = bigEndian(&bytes[16]);
        h = bigEndian(&bytes[20]);
        // Grey and RGB without alpha may still name a see-through colour, but rarely do; palettes often do.
        head.mayBeClear = bytes[25] != 0 && bytes[25] != 2;
    } else if (bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        head.jpeg = true;
        Jpeg jpeg(file);
        if (!jpeg.error.empty()) {
            head.error = jpeg.error;
            return head;
        }
        w = static_cast<std::uint32_t>(jpeg.w);
        h = static_cast<std::uint32_t>(jpeg.h);
    } else {
        head.error = "not a PNG or JPEG picture";
        return head;
    }
    constexpr auto kMost = static_cast<std::uint32_t>(kMostPictureSide);
    if (w == 0 || h == 0) {
        head.error = "the picture is empty";
    } else if (w > kMost || h > kMost) {
        head.error = "the picture claims " + std::to_string(w) + "x" + std::to_string(h) + " pixels, more than " +
                     std::to_string(kMost) + " on a side";
    } else {
        head.w = static_cast<int>(w);
        head.h = static_cast<int>(h);
    }
    return head;
}

SurfacePtr decodePicture(const std::filesystem::path& file, int atLeastW, int atLeastH, std::string& error) {
    const PictureHeader head = readPictureHeader(file);
    if (!head.error.empty()) {
        error = head.error;
        return nullptr;
    }
    SurfacePtr out;
    if (head.jpeg) {
        Jpeg jpeg(file);
        const int scale = atLeastW > 0 && atLeastH > 0 ? jpegScaleFor(jpeg.w, jpeg.h, atLeastW, atLeastH) : 1;
        if (jpeg.error.empty()) jpeg.decode(scale, out);
        if (!jpeg.error.empty()) {
            error = jpeg.error;
            return nullptr;
        }
        return out;
    }
    SurfacePtr raw(IMG_Load(file.c_str()));
    if (!raw) {
        error = IMG_GetError();
        return nullptr;
    }
    if (raw->w != head.w || raw->h != head.h) {
        error = "the picture is not the size its header says";
        return nullptr;
    }
    out.reset(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!out) error = SDL_GetError();
    return out;
}

}  // namespace kq::sdl
