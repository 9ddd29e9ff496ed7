// A mono sample buffer under construction: the workbench the sound bank writes each clip into.
#pragma once

#include "platform/audio/AudioClip.h"

#include <span>
#include <string>
#include <vector>

namespace farm {

// Recipes add notes, chirps and hits at given times, sometimes past the end (a loop wraps those tails
// back to the start so it joins seamlessly), then level the result and hand it over as an AudioClip.
class ClipBuilder {
public:
    // A silent buffer of `seconds` (rounded to whole frames, at least one).
    explicit ClipBuilder(double seconds);

    static int framesFor(double seconds);

    int frames() const { return static_cast<int>(samples_.size()); }
    std::span<float> samples() { return samples_; }

    // Adds `sound * gain` starting at `atFrame`. Past the end it is dropped, or with `wrap` it
    // continues from the start, which is what a seamless loop needs.
    void mixIn(std::span<const float> sound, int atFrame, float gain = 1.0f, bool wrap = false);
    // Subtracts the mean, so a clip never starts or ends on an offset.
    void removeDc();
    // Scales so the largest magnitude is `peak`; a silent buffer stays silent.
    void normalize(float peak);
    void fadeIn(double seconds);
    void fadeOut(double seconds);

    // Hands the samples over; the builder is empty afterwards.
    AudioClip build(std::string name);

private:
    std::vector<float> samples_;
};

} // namespace farm
