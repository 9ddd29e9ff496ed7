// A value picked by sliding a knob along a track: the sale panel's quantity, volume settings.
#pragma once

#include "platform/render/Image.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Ref.h"

#include <functional>

namespace farm {

// Sits on the track's node (UiRect, usually an Image of the track). Pressing anywhere on the
// track jumps the value to that point and dragging moves it; the full width (or height) of the
// track maps minimum to maximum, left to right or bottom to top. The parts it moves are optional:
// a fill Image whose fill amount shows the value and a knob whose rectangle is anchored at the
// value's point of the track. The value is always inside the range and, with whole numbers,
// rounded to the nearest integer; `onValueChanged` runs only when the value really changes, also
// when a new range or rounding moves it.
class Slider : public Component {
public:
    std::function<void(float)> onValueChanged;
    bool interactable = true;

    float minimum() const { return min_; }
    float maximum() const { return max_; }
    // Sets both ends at once; throws std::invalid_argument when min > max or either is not finite.
    void setRange(float min, float max, bool notify = true);
    void setMinimum(float min, bool notify = true) { setRange(min, max_, notify); }
    void setMaximum(float max, bool notify = true) { setRange(min_, max, notify); }
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on, bool notify = true);
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on);

    float value() const { return value_; }
    // Clamps (and rounds) `v`; throws std::invalid_argument for NaN.
    void setValue(float v, bool notify = true);
    // 0 at the minimum, 1 at the maximum (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float t, bool notify = true);
    // The value a press at this event's point would choose.
    float valueAt(const PointerEvent& e) const;

    void setParts(Image* fill, UiRect* knob);
    Image* fillImage() const { return fill_.get(); }
    UiRect* knobRect() const { return knob_.get(); }
    // Moves the knob and the fill to the current value.
    void refresh();

    bool wantsPointer() const override { return true; }
    bool wantsDrag() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;

private:
    float constrain(float v) const;
    void apply(float v, bool notify);

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    bool horizontal_ = true;
    Ref<Image> fill_;
    Ref<UiRect> knob_;
};

} // namespace farm
