// The pitch shifter: plays an audio source faster by a speed factor and bends the mixer's pitch back.
#pragma once

#include "platform/scene/Component.h"

namespace farm {

class AudioSource;
class Mixer;

// Put on any node with the source it drives (the music by default). When created and then every
// frame it sets the source's pitch (its playback rate) to `speed` and the mixer parameter
// "pitchBend" to 1 / `speed`, the game's recipe for "`speed` times faster at the same pitch".
// Our mixer only stores "pitchBend" (it has no pitch-preserving stretch), so the source plays
// `speed` times faster and that much higher; the parameter is there for sound code that reads it.
// A speed of zero or less is not a rate: the source and the parameter are left alone then.
class test : public Component {
public:
    test(Mixer& mixer, AudioSource& source) : audioSource(&source), audioMixer(&mixer) {}

    AudioSource* audioSource;
    Mixer* audioMixer;
    float speed = 1;

    void awake() override { apply(); }
    void update(float) override { apply(); }

private:
    void apply();
};

} // namespace farm
