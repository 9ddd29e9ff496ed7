// The camera's 16:9 viewport, fitted once to the screen the game starts on.
#pragma once

#include "platform/render/Viewport.h"
#include "platform/scene/Component.h"

namespace farm {

class Engine;

// On the camera. When it starts it fits a 16:9 viewport into the screen: a narrower screen gets
// bars above and below (viewport height = aspect / (16:9)), a wider one bars at the sides (viewport
// width = (16:9) / aspect), centred. The result is kept for the rest of the run, as the game
// always did; a later change of the window's size is not followed here.
//
// The drawing itself already letterboxes every frame (the backend fits the reference screen into
// the window, also after a resize), so this component does not move any pixels: it records the
// camera's viewport for game code that needs it in device pixels (the frame-time display sizes its
// text from it). `instance` is the last one started.
class TestResolustion : public Component {
public:
    static TestResolustion* instance;

    explicit TestResolustion(Engine& engine) : engine_(engine) {}
    ~TestResolustion() override;

    // The fit for a screen of that size; a screen without area gets the whole window.
    static Viewport fit(float screenWidth, float screenHeight);

    // The viewport as fractions of the screen (x, y from the bottom left), set in start().
    const Viewport& viewport() const { return viewport_; }
    // The same in device pixels of the screen it was fitted to.
    RectF pixelRect() const { return viewport_.pixels(width_, height_); }

    void start() override;

private:
    Engine& engine_;
    Viewport viewport_;
    float width_ = 0, height_ = 0;
};

} // namespace farm
