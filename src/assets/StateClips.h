// The game's ready-made picture state clips ("caylon", "anim_Click", "imgExp", "thuHoachVp").
#pragma once

#include "platform/anim/AnimationClip.h"

#include <string>
#include <string_view>
#include <vector>

namespace farm {

class Animator;

// Where a clip's keys return to. Clips set absolute values, so a clip built for a crop picture
// that stands 0.3 units above its plot at scale 0.8 must be built around that pose; `of` reads it
// from the node the Animator sits on (its local position and scale and the colour of its Sprite,
// Image or Label).
struct ClipRest {
    Vec3 position{};
    Vec3 scale{1, 1, 1};
    Color tint = Color::white();
    static ClipRest of(const Node& node);
};

// The state clips the game's templates carry, by the names game code plays them with:
// - "caylon"     once, 0.45 s: a crop picture's grow pop (squash, stretch, a small hop, settle),
//                played when a crop is planted, reaches half its time and ripens.
// - "anim_Click" once, 0.28 s: a structure's press feedback (dip to 92 %, a light shade, a small
//                overshoot, back to rest).
// - "imgExp"     once, 0.4 s: a HUD counter icon's punch with a gold flash when a reward lands.
// - "thuHoachVp" looping, 0.5 s: the squash-and-stretch wobble of a harvested item hopping
//                towards the warehouse; its flight stops the animator before the last hop.
// Every clip starts and ends on the rest pose, so stopping a once clip early or after it ended
// leaves the picture where it belongs.
class StateClips {
public:
    static const std::vector<std::string>& names();
    // Throws std::invalid_argument for a name that is not one of names().
    static AnimationClip make(std::string_view name, const ClipRest& rest = {});
    // Adds the named clip, or every clip, to the animator, built around its node's current pose.
    static void addTo(Animator& animator, std::string_view name);
    static void addAllTo(Animator& animator);
};

} // namespace farm
