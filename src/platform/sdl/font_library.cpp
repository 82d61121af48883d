#include "platform/sdl/font_library.h"

#include <algorithm>
#include <fstream>

#include "platform/font_lookup.h"

namespace kq::sdl {

namespace {
constexpr std::size_t kKeepFaces = 8;  // beyond this, faces not used this frame are closed
}

const std::vector<char>* FontLibrary::bytes(const std::string& path) {
    if (auto it = files_.find(path); it != files_.end()) return &it->second;
    // Read at its own size in one go: grown a byte at a time, a vector would end up to twice the file.
    // Found as the loader found it: in the content folder, else in the system's font folders.
    const ContentFile found = findFont(ContentFolder(dataDir_), path);
    std::ifstream in;
    if (found) in.open(found.path, std::ios::binary | std::ios::ate);
    std::vector<char> data;
    if (const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1; size > 0) {
        data.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        if (!in.read(data.data(), static_cast<std::streamsize>(data.size()))) data.clear();
    }
    if (data.empty()) {
        log_.error("cannot read font " + path);
        failed_.insert(path);
        return nullptr;
    }
    return &files_.emplace(path, std::move(data)).first->second;
}

TTF_Font* FontLibrary::font(const std::string& path, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    if (auto it = faces_.find(path); it != faces_.end()) {
        Face& face = it->second;
        face.lastFrame = frame_;
        if (face.pixelSize != pixelSize) {
            face.pixelSize = TTF_SetFontSize(face.font.get(), pixelSize) == 0 ? pixelSize : 0;
            if (face.pixelSize == 0) return nullptr;
        }
        return face.font.get();
    }
    if (failed_.count(path) != 0) return nullptr;
    const std::vector<char>* data = bytes(path);
    if (data == nullptr) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
    FontPtr f(rw != nullptr ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr);
    if (!f) {
        log_.error("cannot open font " + path + ": " + TTF_GetError());
        failed_.insert(path);
        files_.erase(path);  // not a font: its bytes are of no further use
        return nullptr;
    }
    TTF_SetFontHinting(f.get(), TTF_HINTING_LIGHT);
    TTF_Font* out = f.get();
    faces_.emplace(path, Face{std::move(f), pixelSize, frame_});
    return out;
}

void FontLibrary::endFrame() {
    if (faces_.size() > kKeepFaces) {
        std::erase_if(faces_, [&](const auto& entry) { return entry.second.lastFrame != frame_; });
    }
    ++frame_;
}

}  // namespace kq::sdl
