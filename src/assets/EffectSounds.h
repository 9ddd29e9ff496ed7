// Synthesised interface and game-event sounds: click, harvest, level-up and factory.
#pragma once

#include "platform/audio/AudioClip.h"

namespace farm {

// Each call builds one deterministic clip; the sound bank calls them once at start-up.
AudioClip synthesizeClick();   // a soft pop for buttons, ~70 ms
AudioClip synthesizeHarvest(); // a bright rising pluck with sparkles, ~0.8 s
AudioClip synthesizeLevelUp(); // a short cheerful brass fanfare, ~1.5 s
AudioClip synthesizeFactory(); // a mechanical clunk and a spinning whirr, ~0.8 s

} // namespace farm
