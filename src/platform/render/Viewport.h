// The 16:9 letterbox: where the reference screen sits inside a window of any shape.
#pragma once

#include "platform/render/DrawList.h"

namespace farm {

// A viewport as fractions of the window (x, y from the bottom left, width, height), and the same
// in window pixels. Narrower screens than 16:9 get bars above and below, wider ones at the sides.
struct Viewport {
    float x = 0, y = 0, w = 1, h = 1;

    static Viewport fit(float screenWidth, float screenHeight) {
        Viewport v;
        if (screenWidth <= 0 || screenHeight <= 0) return v;
        const float a = (screenWidth / screenHeight) / 1.7777778f;
        if (a < 1) {
            v.y = (1 - a) * 0.5f;
            v.h = a;
        } else {
            v.x = (1 - 1 / a) * 0.5f;
            v.w = 1 / a;
        }
        return v;
    }
    RectF pixels(float screenWidth, float screenHeight) const {
        return {x * screenWidth, y * screenHeight, w * screenWidth, h * screenHeight};
    }
    // A window pixel (origin top left, y down, as windows report it) to a reference-screen point.
    static Vec2 windowToReference(Vec2 px, float screenWidth, float screenHeight) {
        RectF r = fit(screenWidth, screenHeight).pixels(screenWidth, screenHeight);
        const float yUp = screenHeight - px.y;
        return {(px.x - r.x) / r.w * kReferenceWidth, (yUp - r.y) / r.h * kReferenceHeight};
    }
};

} // namespace farm
