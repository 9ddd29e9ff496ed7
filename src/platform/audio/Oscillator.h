// A band-limited oscillator (sine, triangle, saw, pulse) that the sound bank builds its clips from.
#pragma once

#include <algorithm>
#include <cmath>

namespace farm {

// The synthesised clips need bright, buzzy sources (saw and pulse for animal voices, engines, brass)
// that do not alias into hiss at the high pitches of birds and sparkles, so the saw and pulse edges
// are smoothed with polyBLEP. The frequency is passed per sample because almost every sound in the
// bank glides. next() is inline: start-up synthesis calls it millions of times.
class Oscillator {
public:
    enum class Shape { Sine, Triangle, Saw, Pulse };

    static constexpr double kSampleRate = 44100.0; // the rate of every clip in the game

    // `phase` in cycles, [0, 1).
    explicit Oscillator(Shape shape, double phase = 0.0);

    // Duty cycle of the pulse shape, clamped to [0.02, 0.98].
    void setPulseWidth(float width);

    // Returns the current sample in [-1, 1] and advances by one sample at `frequencyHz`.
    float next(double frequencyHz) {
        const double dt = std::clamp(std::fabs(frequencyHz) * (1.0 / kSampleRate), 1e-9, 0.5);
        double value = 0.0;
        switch (shape_) {
            case Shape::Sine:
                value = sine(phase_);
                break;
            case Shape::Triangle:
                value = 1.0 - 4.0 * std::fabs(phase_ - 0.5);
                break;
            case Shape::Saw:
                value = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
                break;
            case Shape::Pulse: {
                double shifted = phase_ + (1.0 - width_);
                if (shifted >= 1.0) shifted -= 1.0;
                // The difference of two saws offset by the duty cycle: high for the first `width` of
                // each cycle, and its mean is already zero.
                value =
                    0.5 * ((2.0 * shifted - polyBlep(shifted, dt)) - (2.0 * phase_ - polyBlep(phase_, dt)));
                break;
            }
        }
        phase_ += dt;
        if (phase_ >= 1.0) phase_ -= 1.0;
        return static_cast<float>(value);
    }

    double phase() const { return phase_; }

    // sin(2 pi cycles) by a short polynomial: within 4e-6 of std::sin and several times faster.
    static float sine(double cycles) {
        // Into [-0.5, 0.5] by an integer cast rather than nearbyint, which is a library call.
        double x = cycles - static_cast<double>(static_cast<long long>(cycles + (cycles >= 0 ? 0.5 : -0.5)));
        // Fold onto [-0.25, 0.25], where the Taylor series to the ninth power is accurate enough.
        if (x > 0.25) {
            x = 0.5 - x;
        } else if (x < -0.25) {
            x = -0.5 - x;
        }
        const double y = 6.283185307179586 * x;
        const double y2 = y * y;
        return static_cast<float>(
            y * (1.0 + y2 * (-1.0 / 6 + y2 * (1.0 / 120 + y2 * (-1.0 / 5040 + y2 * (1.0 / 362880))))));
    }

    // Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
    static double noteHz(double midiNote);

private:
    // The polynomial band-limited step residual: subtracting it around a discontinuity removes most
    // of the aliasing a naive edge would produce. `t` is the phase and `dt` the phase step, in cycles.
    static double polyBlep(double t, double dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }

    Shape shape_;
    double phase_;
    float width_ = 0.5f;
};

} // namespace farm
