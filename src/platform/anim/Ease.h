// Easing curves shared by tweens: how a value moves from its start to its target over time.
#pragma once

namespace farm {

// The curves the game's movements and panel animations use. `Default` is what a tween gets when
// its starter names none; it eases out like OutQuad, as the usual tween libraries do, so pops and
// slides settle gently onto their target.
enum class Ease { Linear, InOutSine, OutQuad, Default };

// The eased fraction for a time fraction `t` (clamped to 0..1); 0 maps to 0 and 1 to 1 exactly.
float easeValue(Ease ease, float t);

} // namespace farm
