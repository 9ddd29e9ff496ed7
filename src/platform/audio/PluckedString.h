// A plucked-string voice (Karplus-Strong) for the music's melody and chords and for bright effects.
#pragma once

#include <cstdint>
#include <vector>

namespace farm {

// A burst of noise circulating through a tuned, slightly lossy delay line sounds like a plucked
// string, costs a couple of operations per sample and needs no sample files. The fractional part of
// the delay goes through an all-pass so high notes stay in tune. Seeded, so every note is repeatable.
class PluckedString {
public:
    // `brightness` in [0, 1] sets how sharp the pluck is (the excitation's low-pass); `decaySeconds`
    // is the time for the fundamental to fall by 60 dB.
    PluckedString(double hz, float brightness, double decaySeconds, std::uint32_t seed);

    // The next `seconds` of the note; the last few milliseconds fade out so a cut note never clicks.
    std::vector<float> render(double seconds);

private:
    static constexpr int kAttackFrames = 66; // 1.5 ms

    std::vector<float> line_;
    long rendered_ = 0; // frames handed out so far, for the attack
    std::size_t index_ = 0;
    float lastOut_ = 0;
    float loopGain_;
    float allpassCoefficient_;
    float allpassIn_ = 0;
    float allpassOut_ = 0;
};

} // namespace farm
