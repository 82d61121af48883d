#pragma once

namespace kq::sdl {

// SDL and its font and picture libraries, up for as long as this lives. Create it before any other backend
// object and let it go last.
class SdlLibrary {
public:
    enum class Video {
        Window,    // a real display; a fallback to an invisible driver counts as no display
        Headless,  // the dummy video driver, no display needed
        None,      // no video at all (checking content)
    };

    // Throws SdlError with a message a player can act on.
    explicit SdlLibrary(Video video);
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
    ~SdlLibrary();

    Video video() const { return video_; }

private:
    Video video_;
    bool ttf_ = false;
};

}  // namespace kq::sdl
