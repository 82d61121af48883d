/*
 * Runs SDL_image's PNG encoder against a string through a custom stream whose callbacks share that
 * string by pointer, and hands the bytes to the file writer only once encoding has succeeded.
 */
#include "platform/sdl/png_file.h"

#include <SDL2/SDL_image.h>

#include "platform/file_write.h"

namespace kq::sdl {

namespace {

// An SDL stream that only appends, into a string.
SDL_RWops* appendingTo(std::string& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    // Borrowed, not owned: the string must outlive the stream.
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* s) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(s->hidden.unknown.data1)->size());
    };
    // Since bytes are only appended, the position always equals the length, so the offset is
    // ignored.
    stream->seek = [](SDL_RWops* s, Sint64, int whence) -> Sint64 {
        // The encoder only ever asks where it is; it never goes back.
        if (whence != RW_SEEK_CUR && whence != RW_SEEK_END) return SDL_SetError("cannot seek in a PNG being made");
        return static_cast<Sint64>(static_cast<std::string*>(s->hidden.unknown.data1)->size());
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // SDL expects the number of objects back, not bytes: size 4 and count 2 append 8 bytes and
    // return 2.
    stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(s->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    // Frees the stream alone; the string stays with the caller.
    stream->close = [](SDL_RWops* s) -> int {
        SDL_FreeRW(s);
        return 0;
    };
    return stream;
}

}  // namespace

std::string savePngFile(SDL_Surface* surface, const std::filesystem::path& file) {
    std::string bytes;
    SDL_RWops* stream = appendingTo(bytes);
    if (stream == nullptr) return std::string("cannot make a PNG: ") + SDL_GetError();
    // The 1 has SDL_image close the stream, so it must not be closed again here.
    if (IMG_SavePNG_RW(surface, stream, 1) != 0) return std::string("cannot make a PNG: ") + IMG_GetError();
    return writeWholeFile(file, bytes);
}

}  // namespace kq::sdl
