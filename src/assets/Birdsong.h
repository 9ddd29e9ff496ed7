// Synthesised birdsong for the farm's ambience.
#pragma once

#include "platform/audio/AudioClip.h"

#include <vector>

namespace farm {

// Three different clips of a few seconds each: a warbling phrase, a "chee-wee" call answered from
// further away, and a fast trill. Mostly quiet air between the chirps, so the ambient channel can
// play them one after another or overlap them. Deterministic; built once by the sound bank.
std::vector<AudioClip> synthesizeBirdsong();

} // namespace farm
