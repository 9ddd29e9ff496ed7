// Slider value rules, pointer mapping and the look of its parts.
#include "platform/ui/Slider.h"

#include "platform/ui/PointerSpace.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace farm {

// Every value reaches value_ through here, by way of apply(), so the range and rounding rules live
// in one place. The clamp comes first and also holds when rounding is off.
float Slider::constrain(float v) const {
    v = std::clamp(v, min_, max_);
    if (!whole_) return v;
    // Rounding must not leave the range: with ends like 0.5 .. 3.5 the whole values are 1 .. 3.
    float lo = std::ceil(min_), hi = std::floor(max_);
    // A range with no whole number in it, such as 0.2 .. 0.8 (lo 1, hi 0), keeps the clamped
    // fraction, because std::clamp must not be given lo above hi.
    return lo <= hi ? std::clamp(std::round(v), lo, hi) : v;
}

// The change is judged after constraining, so a drag that stays within one whole step is silent.
// The value is stored and the parts are moved before the handler runs, so a handler that reads
// value() sees the new one.
void Slider::apply(float v, bool notify) {
    float next = constrain(v);
    bool changed = next != value_;
    value_ = next;
    refresh();
    if (changed && notify && onValueChanged) {
        auto action = onValueChanged; // the handler may replace itself
        action(value_);
    }
}

void Slider::setRange(float min, float max, bool notify) {
    if (!std::isfinite(min) || !std::isfinite(max) || min > max)
        throw std::invalid_argument("slider range " + std::to_string(min) + " .. " + std::to_string(max) +
                                    " is not a finite range with minimum <= maximum");
    min_ = min;
    max_ = max;
    // The old value goes through the new range: 8 in 0 .. 10 becomes 5 in 0 .. 5, and the handler
    // hears of it.
    apply(value_, notify);
}

void Slider::setWholeNumbers(bool on, bool notify) {
    whole_ = on;
    apply(value_, notify);
}

void Slider::setHorizontal(bool on) {
    horizontal_ = on;
    refresh();
}

void Slider::setValue(float v, bool notify) {
    if (std::isnan(v)) throw std::invalid_argument("slider value is NaN");
    apply(v, notify);
}

float Slider::normalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f;
}

void Slider::setNormalizedValue(float t, bool notify) {
    if (std::isnan(t)) throw std::invalid_argument("slider position is NaN");
    apply(min_ + (max_ - min_) * std::clamp(t, 0.f, 1.f), notify);
}

float Slider::valueAt(const PointerEvent& e) const {
    const UiRect* track = node().get<UiRect>();
    if (!track) throw std::logic_error("slider \"" + node().debugPath() + "\" has no UiRect for its track");
    Vec2 local = pointerToLocal(*track, e);
    RectF r = track->localRect();
    // r.x is the track's left edge seen from its pivot. With r.x -100 and r.w 200, a press at
    // local x 50 gives t = 0.75. A track without length reads as the minimum.
    float t = horizontal_ ? (r.w > 0 ? (local.x - r.x) / r.w : 0) : (r.h > 0 ? (local.y - r.y) / r.h : 0);
    return constrain(min_ + (max_ - min_) * std::clamp(t, 0.f, 1.f));
}

void Slider::setParts(Image* fill, UiRect* knob) {
    fill_.reset(fill);
    knob_.reset(knob);
    refresh();
}

void Slider::refresh() {
    float t = normalizedValue();
    if (Image* f = fill_.get()) {
        f->fill = horizontal_ ? FillKind::Horizontal : FillKind::Vertical;
        f->fillAmount = t;
    }
    if (UiRect* k = knob_.get()) {
        Vec2 a = horizontal_ ? Vec2{t, 0.5f} : Vec2{0.5f, t};
        k->anchorMin = k->anchorMax = a;
        k->setAnchoredPosition({0, 0});
    }
}

void Slider::onPointerDown(const PointerEvent& e) {
    if (interactable) apply(valueAt(e), true);
}

void Slider::onPointerDrag(const PointerEvent& e) {
    if (interactable) apply(valueAt(e), true);
}

} // namespace farm
