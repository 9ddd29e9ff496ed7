// Device input as the engine sees it, after the backend has mapped it to the reference screen.
#pragma once

#include "platform/scene/Types.h"

#include <cstdint>

namespace farm {

// What a backend (SDL window, scenario runner) feeds the engine. Touch fingers and the mouse are
// both "pointers": the mouse is pointer 0, each finger its own id. Positions are reference-screen
// points (1280 x 720, origin bottom left, y up), already mapped through the letterbox; a point in
// the bars lies outside 0..1280 x 0..720. The engine turns these into one game pointer, pinch
// zoom and camera drags.
struct InputEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        Wheel,      // `wheel` notches, positive zooms in, at `position`
        Back,       // the Android back key, Escape on the desktop
        Quit,       // the window was closed
        Background, // the app is going to the background (commit now; may get no more time)
        Foreground,
        Resize, // the window's pixel size changed to `size`
    };
    Type type = Type::PointerMove;
    std::int64_t pointerId = 0;
    Vec2 position;
    float wheel = 0;
    Vec2 size;
};

} // namespace farm
