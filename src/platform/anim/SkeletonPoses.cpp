// The built-in skeleton poses of the fruit trees and the animals.
#include "platform/anim/Skeleton.h"

namespace farm {

// Amplitudes are in the local units of the skeleton's node (world units for a tree or animal at
// scale 1, where a 100-unit picture is one unit wide). Parts are counted in child order: a tree's
// trunk first, then its crown and fruit; an animal's body first, then its head and the rest.
const std::vector<SkeletonPose>& Skeleton::builtInPoses() {
    static const std::vector<SkeletonPose> poses{
        // Young tree: a slow, small sway, the top moving a little later than the trunk.
        {"cay non", 2.4f, {{.swayX = 0.01f, .squash = 0.02f}, {.swayX = 0.03f, .squash = 0.015f}}, 0.08f},
        // In blossom: the sway of the young tree, the blossoms breathing twice per period.
        {"ra hoa",
         2.2f,
         {{.swayX = 0.01f, .squash = 0.02f},
          {.swayX = 0.035f, .squash = 0.02f},
          {.swayX = 0.03f, .pulse = 0.06f, .cycles = 2}},
         0.1f},
        // Fruit ready: a bouncy little hop that draws the eye, the fruit bobbing after the crown.
        {"thu hoach",
         1.2f,
         {{.squash = 0.05f}, {.bobY = 0.04f, .squash = 0.04f}, {.bobY = 0.05f, .pulse = 0.08f}},
         0.12f},
        // Animal eating: the head dips to the trough twice a second, the body leans with it.
        {"eating",
         1.0f,
         {{.squash = 0.03f, .cycles = 2}, {.swayX = 0.01f, .bobY = -0.06f, .cycles = 2}},
         0.05f},
        // Animal idle: slow breathing.
        {"stand 1", 2.6f, {{.squash = 0.03f}, {.bobY = 0.015f, .squash = 0.02f}}, 0.1f},
        // Animal idle with products waiting: a content shuffle, a little side to side and a hop.
        {"stand 2",
         1.6f,
         {{.swayX = 0.02f, .bobY = 0.03f, .squash = 0.04f}, {.swayX = 0.025f, .bobY = 0.04f}},
         0.08f},
    };
    return poses;
}

} // namespace farm
