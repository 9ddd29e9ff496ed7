// Oscillator set-up and note tuning; the per-sample code is inline in the header.
#include "platform/audio/Oscillator.h"

#include "platform/audio/AudioClip.h"

#include <cmath>

namespace farm {

static_assert(Oscillator::kSampleRate == AudioClip::kSampleRate);

Oscillator::Oscillator(Shape shape, double phase) : shape_(shape), phase_(phase - std::floor(phase)) {}

void Oscillator::setPulseWidth(float width) {
    width_ = std::clamp(width, 0.02f, 0.98f);
}

double Oscillator::noteHz(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

} // namespace farm
