// Easing curve formulas.
#include "platform/anim/Ease.h"

#include <cmath>
#include <numbers>

namespace farm {

float easeValue(Ease ease, float t) {
    // The ends are returned as they are, so a tween's first and last frames never carry the
    // rounding of the curve's formula (cos(pi) in float is not exactly -1 on every library).
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InOutSine:
            return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1.f);
        case Ease::OutQuad:
        case Ease::Default:
            return -t * (t - 2.f);
    }
    return t;
}

} // namespace farm
