// The frame-time display: a smoothed frame time and frame rate in the top left corner, on demand.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>

namespace farm {

class Engine;
class Label;

// Sits on its own node under the HUD canvas, with the label it writes as child 0 ("Text"). Every
// frame it smooths the real frame time, deltaTime += (frame time - deltaTime) * 0.1, so at a
// steady 60 frames a second it settles on 16.7 ms. While shown, it writes "16.7 ms (60 fps)" in
// dark blue, top left, in a box as wide as the screen and 2/100 of its height tall with a font of
// 10/100 of its height (whole device pixels, integer division), turned into canvas units through
// the camera's viewport. The settings panel's switch calls toggle(); it starts hidden and is not
// saved.
class showFPS : public Component {
public:
    static showFPS* instance;

    explicit showFPS(Engine& engine) : engine_(engine) {}
    ~showFPS() override;

    Ref<Label> fpsText;
    float deltaTime = 0;

    // Makes the display node "showFPS" with its label under `gui` (a screen canvas), hidden.
    static showFPS& create(Engine& engine, Node& gui);
    // "16.7 ms (60 fps)"; a frame time of zero or less reads "0.0 ms (0 fps)".
    static std::string format(float deltaTime);

    bool shown() const { return shown_; }
    void setShown(bool on);
    void toggle() { setShown(!shown_); }

    void awake() override;
    void update(float dt) override;
    void lateUpdate(float dt) override;

private:
    Engine& engine_;
    bool shown_ = false;
};

} // namespace farm
