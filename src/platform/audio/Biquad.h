// A second-order filter section (low-pass, high-pass, band-pass, peaking) for shaping synthesised sound.
#pragma once

namespace farm {

// The sound bank shapes raw oscillators and noise into voices with these: band-passes act as the
// formants of animal calls, low-passes soften plucks and thuds, high-passes thin noise into hats and
// hiss. Coefficients follow the usual audio-EQ cookbook; the set* calls retune a running filter without
// clearing its state, so formants can glide during a call.
class Biquad {
public:
    static Biquad lowPass(double hz, double q = 0.7071);
    static Biquad highPass(double hz, double q = 0.7071);
    // Peak gain of 1 at `hz`; higher q is narrower.
    static Biquad bandPass(double hz, double q);
    static Biquad peaking(double hz, double q, double gainDb);

    void setLowPass(double hz, double q = 0.7071);
    void setHighPass(double hz, double q = 0.7071);
    void setBandPass(double hz, double q);
    void setPeaking(double hz, double q, double gainDb);

    float process(float x);
    void reset() { z1_ = z2_ = 0; }

private:
    void setNormalised(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

} // namespace farm
