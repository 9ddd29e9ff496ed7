// Ready-made particle settings for the game's effects (harvest, fertiliser, water, feed, ...).
#pragma once

#include "platform/anim/ParticleEmitter.h"

#include <string>

namespace farm {

// The effects the game's templates carry, as settings for a ParticleEmitter. All are in world
// units for an emitter at scale 1; all but the hand glow are one-shot (a burst, or a short stream
// that ends by itself), so with destroyWhenDone their node goes when the last particle fades.
// Pictures are emoji glyphs; an empty picture draws coloured squares.
struct ParticlePresets {
    // Sparkles bursting up and out of a harvested plot or tree, falling back as they fade.
    // `picture` is the tree's harvest material when it has one.
    static ParticleSettings harvestSparkles(std::string picture = "emoji:✨");
    // Brown granules sprinkled down over a plot with a few green sparks (one second).
    static ParticleSettings fertiliser();
    // Drops raining from a can onto the ground: water 1 a light shower, water 2 a heavier one.
    static ParticleSettings water(int kind = 1);
    // The feed crop's icon tumbling into the trough, a few at a time.
    static ParticleSettings feeding(std::string picture);
    // Coloured paper squares shot up across the screen and drifting down (five seconds).
    static ParticleSettings confetti();
    // A soft, endless glimmer around the tutorial's hand, travelling with it.
    static ParticleSettings handPointerGlow();
};

} // namespace farm
