#include "platform/sdl/input_translator.h"

#include "platform/input_router.h"

namespace kq::sdl {

namespace {

int answerIndex(SDL_Keycode key) {
    switch (key) {
        case SDLK_1: case SDLK_KP_1: return 0;
        case SDLK_2: case SDLK_KP_2: return 1;
        case SDLK_3: case SDLK_KP_3: return 2;
        case SDLK_4: case SDLK_KP_4: return 3;
        default: return -1;
    }
}

// Keys that turn pages on screens that page (the codex), by the names the scene's key state uses.
const char* pageKeyName(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT: return "left";
        case SDLK_RIGHT: return "right";
        case SDLK_UP: return "up";
        case SDLK_DOWN: return "down";
        case SDLK_PAGEUP: return "page up";
        case SDLK_PAGEDOWN: return "page down";
        default: return nullptr;
    }
}

}  // namespace

void InputTranslator::pointer(PointerEvent::Kind kind, Vec2 pixel, const Letterbox& letterbox) {
    scene_.queuePointer(PointerEvent{kind, letterbox.toReference(pixel)});
}

void InputTranslator::answerKey(int index, bool down) {
    if (down) {
        if (heldKey_ >= 0 || !answers_) return;
        Object* button = answers_(index);
        if (button == nullptr || button->destroyed()) return;
        const Vec2 centre = button->placement().world().center();
        // Only when a finger at the button's centre would reach the button itself: hidden or covered, it takes nothing.
        if (InputRouter::clickTarget(scene_.input().hitTest(centre)) != button) return;
        heldKey_ = index;
        heldAt_ = centre;
        scene_.queuePointer(PointerEvent{PointerEvent::Kind::Down, centre});
        return;
    }
    if (index != heldKey_) return;
    heldKey_ = -1;
    scene_.queuePointer(PointerEvent{PointerEvent::Kind::Up, heldAt_});
}

void InputTranslator::afterFrame() {
    for (const char* name : releaseAfterFrame_) keys_.release(name);
    releaseAfterFrame_.clear();
    escapeFresh_ = false;
    if (escapeLetGo_) keys_.release("escape");
    escapeLetGo_ = false;
}

void InputTranslator::handle(const SDL_Event& e, const Letterbox& letterbox, Vec2 pixelsPerPoint) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Fingers arrive on their own below; SDL's mouse copies of them would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down == mouseDown_) return;
            mouseDown_ = down;
            const Vec2 px{static_cast<float>(e.button.x) * pixelsPerPoint.x, static_cast<float>(e.button.y) * pixelsPerPoint.y};
            pointer(down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, px, letterbox);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            const bool down = e.type == SDL_FINGERDOWN;
            // One finger at a time, the first one down; a second finger is not a second press.
            if (down ? finger_.has_value() : (!finger_ || *finger_ != e.tfinger.fingerId)) return;
            if (down) {
                finger_ = e.tfinger.fingerId;
            } else {
                finger_.reset();
            }
            const Vec2 px{e.tfinger.x * static_cast<float>(letterbox.pixelWidth()),
                          e.tfinger.y * static_cast<float>(letterbox.pixelHeight())};
            pointer(down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, px, letterbox);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                if (down) {
                    keys_.press("escape");
                    escapeFresh_ = true;
                    escapeLetGo_ = false;
                } else if (escapeFresh_) {
                    escapeLetGo_ = true;
                } else {
                    keys_.release("escape");
                }
                return;
            }
            if (e.key.repeat != 0) return;
            if (const char* name = pageKeyName(key)) {
                // let go after the next frame, so a tap between two frames is still seen once
                if (down) {
                    keys_.press(name);
                } else {
                    releaseAfterFrame_.push_back(name);
                }
                return;
            }
            if (const int index = answerIndex(key); index >= 0) answerKey(index, down);
            return;
        }
        case SDL_MOUSEWHEEL: {
            // each notch holds "wheel up" or "wheel down" for one frame
            const bool flipped = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED;
            const int y = flipped ? -e.wheel.y : e.wheel.y;
            if (y == 0) return;
            const char* name = y > 0 ? "wheel up" : "wheel down";
            keys_.press(name);
            releaseAfterFrame_.push_back(name);
            return;
        }
        default: return;
    }
}

}  // namespace kq::sdl
