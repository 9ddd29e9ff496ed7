// The camera's 16:9 viewport.
#include "shell/TestResolustion.h"

#include "platform/engine/Engine.h"

namespace farm {

TestResolustion* TestResolustion::instance = nullptr;

TestResolustion::~TestResolustion() {
    if (instance == this) instance = nullptr;
}

Viewport TestResolustion::fit(float screenWidth, float screenHeight) {
    Viewport v;
    // Written as negations so that NaN is caught too, before the division below.
    if (!(screenWidth > 0) || !(screenHeight > 0)) return v;
    // Below 1 the screen is narrower than 16:9. For 1024 by 768 it is 0.75, so the viewport is
    // 0.75 high and starts at y = 0.125.
    const float a = (screenWidth / screenHeight) / 1.7777778f;
    if (a < 1) {
        v.x = 0;
        v.y = (1 - a) * 0.5f;
        v.w = 1;
        v.h = a;
    } else {
        v.x = (1 - 1 / a) * 0.5f;
        v.y = 0;
        v.w = 1 / a;
        v.h = 1;
    }
    return v;
}

void TestResolustion::start() {
    width_ = engine_.screenWidth;
    height_ = engine_.screenHeight;
    viewport_ = fit(width_, height_);
    instance = this;
}

} // namespace farm
