#include "platform/sdl/jpeg_reader.h"

namespace kq::sdl {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to the setjmp of the
// member function that called into the library. Those functions keep their state in members and hold no object
// with a destructor, so the jump skips nothing.
namespace {

JpegReader::Errors& errorsOf(j_common_ptr c) { return *reinterpret_cast<JpegReader::Errors*>(c->err); }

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

}  // namespace

JpegReader::JpegReader(const std::filesystem::path& file) {
    file_ = std::fopen(file.c_str(), "rb");
    if (file_ == nullptr) {
        error_ = "cannot open the file";
        return;
    }
    info_.err = jpeg_std_error(&errors_.mgr);
    errors_.mgr.error_exit = stop;
    errors_.mgr.emit_message = warn;
    errors_.mgr.output_message = quiet;
    if (setjmp(errors_.jump) != 0) {
        fail(errors_.message);
        return;
    }
    jpeg_create_decompress(&info_);
    created_ = true;
    jpeg_stdio_src(&info_, file_);
    jpeg_read_header(&info_, TRUE);
    width_ = static_cast<int>(info_.image_width);
    height_ = static_cast<int>(info_.image_height);
    if (width_ <= 0 || height_ <= 0) fail("the picture is empty");
}

JpegReader::~JpegReader() {
    if (created_) jpeg_destroy_decompress(&info_);
    if (file_ != nullptr) std::fclose(file_);
}

void JpegReader::fail(const char* why) {
    if (error_.empty()) error_ = why;
}

int JpegReader::scaleFor(int fullW, int fullH, int w, int h) {
    for (int d = 8; d > 1; d /= 2) {
        // libjpeg rounds a scaled size up.
        if ((fullW + d - 1) / d >= w && (fullH + d - 1) / d >= h) return d;
    }
    return 1;
}

bool JpegReader::start(int denominator) {
    if (!ok() || started_) return false;
    if (setjmp(errors_.jump) != 0) {
        fail(errors_.message);
        return false;
    }
    info_.out_color_space = kWords;
    info_.scale_num = 1;
    info_.scale_denom = static_cast<unsigned>(denominator);
    jpeg_start_decompress(&info_);
    started_ = true;
    outWidth_ = static_cast<int>(info_.output_width);
    outHeight_ = static_cast<int>(info_.output_height);
    if (info_.output_components != 4 || outWidth_ <= 0 || outHeight_ <= 0) fail("unexpected decoded layout");
    return ok();
}

bool JpegReader::readRow(Uint32* into) {
    if (!ok() || !started_ || info_.output_scanline >= info_.output_height) return false;
    if (setjmp(errors_.jump) != 0) {
        fail(errors_.message);
        return false;
    }
    JSAMPROW row = reinterpret_cast<JSAMPROW>(into);
    if (jpeg_read_scanlines(&info_, &row, 1) != 1) fail("the picture ends early");
    // Reading on to the end marker is what finds a file cut short just after its last row.
    if (ok() && info_.output_scanline == info_.output_height) jpeg_finish_decompress(&info_);
    return ok();
}

SurfacePtr JpegReader::decodeAll(int denominator) {
    if (!start(denominator)) return nullptr;
    SurfacePtr out = makeSurface(outWidth_, outHeight_);
    if (!out) {
        fail("out of memory");
        return nullptr;
    }
    for (int y = 0; y < outHeight_; ++y) {
        if (!readRow(pixelRow(out.get(), y))) return nullptr;
    }
    return out;
}

}  // namespace kq::sdl
