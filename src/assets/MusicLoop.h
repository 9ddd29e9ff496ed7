// The game's background music: a cheerful tune synthesised as one seamless loop.
#pragma once

#include "platform/audio/AudioClip.h"

namespace farm {

// Sixteen bars in C major at 100 beats per minute (38.4 s): a plucked melody over off-beat chord
// plucks, a round bass and light drums. Notes that ring past the last bar are folded back onto the
// first, so the clip loops without a seam. Deterministic; built once by the sound bank.
AudioClip synthesizeMusicLoop();

} // namespace farm
