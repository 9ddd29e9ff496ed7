// Saves where the demo's camera looks and keeps the zoom slider in step with pinch and wheel.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>

namespace farm {

class Engine;
class Label;
class Slider;

// On the camera's node: restores the saved view at start and saves it whenever it changed in a
// frame (pans, pinches, wheel, slider), so a restart opens on the same view.
class DemoCamera : public Component {
public:
    explicit DemoCamera(Engine& engine) : engine_(engine) {}
    void start() override;
    void lateUpdate(float) override;

    // The zoom slider and its label ("Zoom: 50"), kept in step with the camera.
    void setSlider(Slider* slider, Label* label, std::string caption) {
        slider_ = slider;
        label_ = label;
        caption_ = std::move(caption);
    }
    // The slider's 0..100 against the camera's zoom limits (100 is the closest).
    static float sliderValue(float orthoSize, float minSize, float maxSize);
    static float orthoSizeFor(float sliderValue, float minSize, float maxSize);

private:
    Engine& engine_;
    Ref<Slider> slider_;
    Ref<Label> label_;
    std::string caption_;
    float savedX_ = 0, savedY_ = 0, savedSize_ = 0;
};

} // namespace farm
