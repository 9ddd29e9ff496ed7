// Mouse, finger, wheel, key, window and lifecycle translation.
#include "platform/backend/sdl/SdlInputTranslator.h"

#include "platform/render/Viewport.h"

#include <SDL.h>

namespace farm {

std::int64_t SdlInputTranslator::fingerPointer(std::int64_t touch, std::int64_t finger, bool begin,
                                               bool end) {
    const auto key = std::make_pair(touch, finger);
    auto it = fingers_.find(key);
    if (begin) {
        // A down for a finger already down (its lift was lost) starts a fresh press.
        if (it != fingers_.end()) fingers_.erase(it);
        return fingers_[key] = nextFinger_++;
    }
    // A move or lift of a finger whose down we never saw (it went down before the window had
    // focus) is dropped: the engine would get a drag or a release without a press.
    if (it == fingers_.end()) return -1;
    const std::int64_t id = it->second;
    if (end) fingers_.erase(it);
    return id;
}

void SdlInputTranslator::translate(const SDL_Event& e, const WindowSize& size, std::vector<InputEvent>& out) {
    const float ww = size.units.x, wh = size.units.y;
    auto at = [&](float x, float y) { return Viewport::windowToReference({x, y}, ww, wh); };
    // The bars beside the 16:9 view are no part of the game: nothing begins there. A press that
    // began in the view keeps going when it slides over a bar.
    auto inBar = [](Vec2 p) { return !RectF{0, 0, kReferenceWidth, kReferenceHeight}.contains(p); };
    InputEvent ev;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            if ((e.type == SDL_MOUSEBUTTONDOWN) == mouseDown_) return; // no double down or stray up
            if (e.type == SDL_MOUSEBUTTONDOWN && inBar(at(float(e.button.x), float(e.button.y)))) return;
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            ev.type = mouseDown_ ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
            ev.pointerId = 0;
            ev.position = at(float(e.button.x), float(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            ev.type = InputEvent::Type::PointerMove;
            ev.pointerId = 0;
            ev.position = at(float(e.motion.x), float(e.motion.y));
            if (!mouseDown_ && inBar(ev.position)) return; // hovering over a bar
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            float notches = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches == 0) return;
            ev.type = InputEvent::Type::Wheel;
            ev.pointerId = 0;
            ev.wheel = notches; // away from the user zooms in
            ev.position = at(float(e.wheel.mouseX), float(e.wheel.mouseY));
            if (inBar(ev.position)) return;
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return; // a touch SDL made from the mouse
            const bool begin = e.type == SDL_FINGERDOWN, end = e.type == SDL_FINGERUP;
            // A finger put down on a bar is never registered, so its moves and lift are dropped too.
            if (begin && inBar(at(e.tfinger.x * ww, e.tfinger.y * wh))) return;
            ev.type = begin ? InputEvent::Type::PointerDown
                            : (end ? InputEvent::Type::PointerUp : InputEvent::Type::PointerMove);
            ev.pointerId = fingerPointer(e.tfinger.touchId, e.tfinger.fingerId, begin, end);
            if (ev.pointerId < 0) return;
            // Finger positions are fractions of the window.
            ev.position = at(e.tfinger.x * ww, e.tfinger.y * wh);
            break;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat) return;
            if (e.key.keysym.scancode != SDL_SCANCODE_ESCAPE &&
                e.key.keysym.scancode != SDL_SCANCODE_AC_BACK && e.key.keysym.sym != SDLK_AC_BACK)
                return;
            ev.type = InputEvent::Type::Back;
            break;
        case SDL_WINDOWEVENT:
            // SIZE_CHANGED comes for every change (user drag, fullscreen, rotation); RESIZED only
            // for some, and always together with it.
            if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
            ev.type = InputEvent::Type::Resize;
            ev.size = size.pixels.x > 0 && size.pixels.y > 0
                          ? size.pixels
                          : Vec2{float(e.window.data1), float(e.window.data2)};
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            ev.type = InputEvent::Type::Quit;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            ev.type = InputEvent::Type::Background;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            ev.type = InputEvent::Type::Foreground;
            break;
        default:
            return;
    }
    out.push_back(ev);
}

} // namespace farm
