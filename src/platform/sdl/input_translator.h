#pragma once

#include <SDL2/SDL_events.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "platform/sdl/letterbox.h"

namespace kq::sdl {

// Turns SDL's pointer and key events into the scene's input: mouse and the first finger become pointer presses
// and releases in reference coordinates (the letterbox undone), Escape and the phone's Back key hold "escape",
// keys 1 to 4 press answer buttons 0 to 3 through the same routing a finger would take, and the arrow and page keys
// and the mouse wheel hold the page-turning names ("left", "page down", "wheel up", ...).
class InputTranslator {
public:
    // The object that key `index` (0..3) presses, or null when there is none right now.
    using AnswerLookup = std::function<Object*(int index)>;

    InputTranslator(Scene& scene, KeyState& keys, AnswerLookup answers = {})
        : scene_(scene), keys_(keys), answers_(std::move(answers)) {}

    // `letterbox` maps the drawable; `pixelsPerPoint` turns window units (mouse positions) into its pixels.
    void handle(const SDL_Event& event, const Letterbox& letterbox, Vec2 pixelsPerPoint);
    // After each scene frame: a key tapped and let go between two frames is held for that one frame, then let go.
    void afterFrame();

private:
    void pointer(PointerEvent::Kind kind, Vec2 pixel, const Letterbox& letterbox);
    void answerKey(int index, bool down);

    Scene& scene_;
    KeyState& keys_;
    AnswerLookup answers_;
    std::optional<SDL_FingerID> finger_;
    bool mouseDown_ = false;
    bool escapeFresh_ = false;    // pressed since the last frame
    bool escapeLetGo_ = false;    // released before any frame saw it held
    // The answer key held down and where its press went, so its release lands in the same place.
    int heldKey_ = -1;
    Vec2 heldAt_{};
    std::vector<const char*> releaseAfterFrame_;
};

}  // namespace kq::sdl
