// Cookbook biquad coefficients and a transposed direct form II run loop.
#include "platform/audio/Biquad.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace farm {

namespace {

// Turns a frequency, a q and sometimes a gain into five filter coefficients, then runs samples
// through them one at a time. Each set* method gets its angle terms from angleFor() and passes six
// raw coefficients to setNormalised(); the static factories do the same on a fresh filter.
// process() carries its history in z1_ and z2_, so samples must be fed in order.
struct Angle {
    double cosW;
    double alpha;
};

// Keeps the centre below Nyquist and q positive so a glide that overshoots cannot blow the filter up.
Angle angleFor(double hz, double q) {
    const double f = std::clamp(hz, 10.0, 0.45 * AudioClip::kSampleRate);
    const double w = 2.0 * std::numbers::pi * f / AudioClip::kSampleRate;
    return {std::cos(w), std::sin(w) / (2.0 * std::max(q, 0.05))};
}

} // namespace

Biquad Biquad::lowPass(double hz, double q) {
    Biquad b;
    b.setLowPass(hz, q);
    return b;
}

Biquad Biquad::highPass(double hz, double q) {
    Biquad b;
    b.setHighPass(hz, q);
    return b;
}

Biquad Biquad::bandPass(double hz, double q) {
    Biquad b;
    b.setBandPass(hz, q);
    return b;
}

Biquad Biquad::peaking(double hz, double q, double gainDb) {
    Biquad b;
    b.setPeaking(hz, q, gainDb);
    return b;
}

void Biquad::setLowPass(double hz, double q) {
    const Angle a = angleFor(hz, q);
    setNormalised((1 - a.cosW) / 2, 1 - a.cosW, (1 - a.cosW) / 2, 1 + a.alpha, -2 * a.cosW, 1 - a.alpha);
}

void Biquad::setHighPass(double hz, double q) {
    const Angle a = angleFor(hz, q);
    setNormalised((1 + a.cosW) / 2, -(1 + a.cosW), (1 + a.cosW) / 2, 1 + a.alpha, -2 * a.cosW, 1 - a.alpha);
}

void Biquad::setBandPass(double hz, double q) {
    const Angle a = angleFor(hz, q);
    setNormalised(a.alpha, 0, -a.alpha, 1 + a.alpha, -2 * a.cosW, 1 - a.alpha);
}

void Biquad::setPeaking(double hz, double q, double gainDb) {
    const Angle a = angleFor(hz, q);
    // Dividing by 40 gives the square root of the linear gain, because g is applied once above and
    // once below the fraction. For +6 dB, g is about 1.41 and the gain at the centre is g * g,
    // about 2.
    const double g = std::pow(10.0, gainDb / 40.0);
    setNormalised(1 + a.alpha * g, -2 * a.cosW, 1 - a.alpha * g, 1 + a.alpha / g, -2 * a.cosW,
                  1 - a.alpha / g);
}

void Biquad::setNormalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

float Biquad::process(float x) {
    const double in = x;
    const double out = b0_ * in + z1_;
    // Needs the old z2_, so it must be updated before z2_ is.
    z1_ = b1_ * in - a1_ * out + z2_;
    z2_ = b2_ * in - a2_ * out;
    return static_cast<float>(out);
}

} // namespace farm
