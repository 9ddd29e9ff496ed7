// Maps SDL's events to the engine's InputEvents: pointers in reference units, keys, window, app.
#pragma once

#include "platform/input/InputEvent.h"
#include "platform/scene/Types.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

union SDL_Event;

namespace farm {

// The one place where an SDL_Event becomes what the engine understands (SdlWindow::pollEvents
// feeds it every event; tests feed it hand-made ones):
// - Mouse and fingers are pointers taking exactly one path. Mouse events SDL makes from touches
//   (which == SDL_TOUCH_MOUSEID) and touches it makes from the mouse (SDL_MOUSE_TOUCHID) are
//   dropped, so a drag never reaches the engine twice. The mouse (left button) is pointer 0; each
//   new finger gets a fresh id from 1 up (SDL's finger ids start at 0 on Android and would clash
//   with the mouse). Two fingers down are two pointers: the engine's PointerRouter makes the
//   pinch zoom from them, the wheel is a Wheel event.
// - Positions go through the 16:9 letterbox (Viewport::windowToReference): mouse positions are in
//   window units, finger positions fractions of the window; both come out in reference units.
// - Escape and AC_Back give Back; window size changes give Resize (pixel size); SDL_QUIT and
//   SDL_APP_TERMINATING give Quit; the app lifecycle gives Background and Foreground.
class SdlInputTranslator {
public:
    struct WindowSize {
        Vec2 units;  // what SDL reports mouse positions in (points on high-DPI screens)
        Vec2 pixels; // the drawable size, reported by Resize; taken as `units` when zero
    };

    // Appends what `e` means to `out` (often nothing).
    void translate(const SDL_Event& e, const WindowSize& size, std::vector<InputEvent>& out);

    // Fingers currently down.
    std::size_t fingersDown() const { return fingers_.size(); }

private:
    std::int64_t fingerPointer(std::int64_t touch, std::int64_t finger, bool begin, bool end);

    std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> fingers_;
    std::int64_t nextFinger_ = 1;
    bool mouseDown_ = false;
};

} // namespace farm
