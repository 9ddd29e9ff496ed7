// The building blocks of the synthesised sounds: tuning, filtering, envelopes, noise and clip assembly.
#include "platform/audio/Biquad.h"
#include "platform/audio/ClipBuilder.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/NoiseGenerator.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/PluckedString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace farm {
namespace {

// Measures generated sound instead of comparing it with stored data: rms gives levels and
// measurePeriod gives pitch. Oscillator and PluckedString are checked for tuning, and a sine from
// Oscillator also serves as the probe for the Biquad gains. Envelope, NoiseGenerator and
// ClipBuilder are checked directly by value. Times and frequencies turn into samples through
// kRate, a double so that divisions by it keep their fraction.
constexpr double kRate = AudioClip::kSampleRate;

// The start index must be below x.size(), as the sum is divided by the number of samples that
// remain.
double rms(const std::vector<float>& x, std::size_t from = 0) {
    double e = 0;
    for (std::size_t i = from; i < x.size(); ++i) e += static_cast<double>(x[i]) * x[i];
    return std::sqrt(e / static_cast<double>(x.size() - from));
}

// The period in samples, from the autocorrelation peak near `expected` refined by a parabola: good to
// a small fraction of a sample even for a sound full of harmonics.
double measurePeriod(const std::vector<float>& x, double expected) {
    auto correlation = [&](int lag) {
        double sum = 0;
        for (std::size_t i = 0; i + static_cast<std::size_t>(lag) < x.size(); ++i) sum += x[i] * x[i + lag];
        return sum;
    };
    // Searching from 0.8 to 1.25 of the expected period, lags 80 to 125 for 100, keeps out twice
    // the period, where a periodic sound peaks as well.
    int best = static_cast<int>(expected * 0.8);
    for (int lag = best; lag <= static_cast<int>(expected * 1.25); ++lag) {
        if (correlation(lag) > correlation(best)) best = lag;
    }
    const double a = correlation(best - 1), b = correlation(best), c = correlation(best + 1);
    // Vertex of the parabola through the three points: a = 8, b = 10, c = 9 gives 0.5 * (-1) /
    // (-3), about 0.17 towards the higher neighbour c.
    return best + 0.5 * (a - c) / (a - 2 * b + c);
}

TEST(Oscillator, EveryShapeRunsAtTheRequestedPitchWithoutOffset) {
    for (auto shape : {Oscillator::Shape::Sine, Oscillator::Shape::Triangle, Oscillator::Shape::Saw,
                       Oscillator::Shape::Pulse}) {
        Oscillator osc(shape);
        // A plain pulse of +1 for 0.2 of the cycle and -1 for the rest would average -0.6, so the
        // mean check below needs that offset removed.
        osc.setPulseWidth(0.2f);
        std::vector<float> x(static_cast<std::size_t>(kRate / 2));
        for (float& s : x) s = osc.next(441.0);
        const double mean = std::accumulate(x.begin(), x.end(), 0.0) / static_cast<double>(x.size());
        EXPECT_NEAR(mean, 0.0, 0.01) << static_cast<int>(shape);
        EXPECT_NEAR(measurePeriod(x, 100.0), 100.0, 0.05) << static_cast<int>(shape);
        for (float s : x) ASSERT_LE(std::fabs(s), 1.1f) << static_cast<int>(shape);
    }
}

TEST(Oscillator, FastSineMatchesTheLibrary) {
    for (double c = -3.0; c < 3.0; c += 0.001) {
        ASSERT_NEAR(Oscillator::sine(c), std::sin(2.0 * 3.141592653589793 * c), 1e-5) << c;
    }
    EXPECT_NEAR(Oscillator::noteHz(69), 440.0, 1e-9);
    // Nine semitones below note 69: 440 * 2^(-9/12).
    EXPECT_NEAR(Oscillator::noteHz(60), 261.6256, 1e-3);
}

TEST(PluckedString, IsInTuneAcrossTheRangeAndDecays) {
    for (int midi : {43, 60, 72, 84, 96}) {
        const double hz = Oscillator::noteHz(midi);
        PluckedString string(hz, 0.8f, 0.5, 7);
        const std::vector<float> note = string.render(1.0);
        // A cent is 1/1200 of an octave. Note 96 has a period of about 21 samples, where one whole
        // sample is some 80 cents, so the limit of 3 relies on the parabola in measurePeriod.
        const double cents = 1200.0 * std::log2((kRate / measurePeriod(note, kRate / hz)) / hz);
        EXPECT_NEAR(cents, 0.0, 3.0) << "MIDI " << midi;
        // The late stretch leaves out the last 4410 samples, so a closing fade cannot pass for
        // decay.
        const std::vector<float> early(note.begin(), note.begin() + 4410),
            late(note.end() - 8820, note.end() - 4410);
        EXPECT_LT(rms(late), rms(early) * 0.1) << "MIDI " << midi;
    }
}

TEST(Biquad, FiltersPassWhatTheyShouldAndStopTheRest) {
    // The filter is taken by value so that each measurement works on its own copy. The 4410
    // samples measured hold whole cycles of every tone used, 5 at 50 Hz, so no partial cycle skews
    // the rms.
    auto gainAt = [](Biquad filter, double hz) {
        Oscillator tone(Oscillator::Shape::Sine);
        std::vector<float> out(8820);
        for (float& s : out) s = filter.process(tone.next(hz));
        return rms(out, 4410) * std::sqrt(2.0); // after it settles; a unit sine has rms 1/sqrt 2
    };
    struct Case {
        Biquad filter;
        double hz;
        double lo, hi;
    };
    const Case cases[] = {
        {Biquad::lowPass(1000), 100, 0.98, 1.02},        {Biquad::lowPass(1000), 8000, 0.0, 0.03},
        {Biquad::highPass(1000), 8000, 0.98, 1.02},      {Biquad::highPass(1000), 100, 0.0, 0.03},
        {Biquad::bandPass(1000, 4), 1000, 0.97, 1.03},   {Biquad::bandPass(1000, 4), 250, 0.0, 0.1},
        {Biquad::peaking(1000, 1, 6), 1000, 1.95, 2.05}, {Biquad::peaking(1000, 1, 6), 50, 0.98, 1.03},
    };
    for (const Case& c : cases) {
        const double g = gainAt(c.filter, c.hz);
        EXPECT_GE(g, c.lo) << c.hz;
        EXPECT_LE(g, c.hi) << c.hz;
    }
}

TEST(Envelope, InterpolatesBetweenPointsAndHoldsOutside) {
    const Envelope e{{0.1, 1}, {0.2, 3}, {0.2, 10}, {0.4, 0}};
    EXPECT_FLOAT_EQ(e.at(-1), 1);
    EXPECT_FLOAT_EQ(e.at(0.15), 2);
    EXPECT_FLOAT_EQ(e.at(0.3), 5); // the jump at 0.2 takes the later value
    EXPECT_FLOAT_EQ(e.at(9), 0);
    // Counts from time 0 to the last point, not from the first point at 0.1.
    EXPECT_DOUBLE_EQ(e.duration(), 0.4);
    EXPECT_THROW(Envelope(std::vector<Envelope::Point>{}), std::invalid_argument);
    EXPECT_THROW((Envelope{{0.5, 1}, {0.2, 1}}), std::invalid_argument);
}

TEST(NoiseGenerator, IsRepeatableBoundedAndCentred) {
    NoiseGenerator a(42), b(42), c(43);
    double sum = 0;
    bool differs = false;
    for (int i = 0; i < 100000; ++i) {
        const float x = a.white();
        ASSERT_EQ(x, b.white());
        ASSERT_GE(x, -1.0f);
        ASSERT_LT(x, 1.0f);
        differs = differs || x != c.white();
        sum += x;
    }
    EXPECT_TRUE(differs);
    EXPECT_NEAR(sum / 100000, 0.0, 0.01);
}

TEST(ClipBuilder, MixesInDropsOrWrapsTheOverhangAndLevels) {
    ClipBuilder clip(10.0 / kRate);
    ASSERT_EQ(clip.frames(), 10);
    const std::vector<float> ones(4, 1.0f);
    clip.mixIn(ones, 8, 0.5f);        // two land, two fall off the end
    clip.mixIn(ones, 8, 0.25f, true); // two land, two wrap to the start
    clip.mixIn(ones, -2, 1.0f);       // starts before the beginning
    // Index 0 gets 0.25 from the wrapped mix and 1 from the third, whose first two samples are
    // lost; index 8 gets 0.5 + 0.25.
    const std::vector<float> expected = {1.25f, 1.25f, 0, 0, 0, 0, 0, 0, 0.75f, 0.75f};
    EXPECT_EQ(std::vector<float>(clip.samples().begin(), clip.samples().end()), expected);

    clip.normalize(0.5f);
    EXPECT_FLOAT_EQ(clip.samples()[0], 0.5f);
    // The peak of 1.25 becomes 0.5, a factor of 0.4, so 0.75 turns into 0.3.
    EXPECT_FLOAT_EQ(clip.samples()[8], 0.3f);
    const AudioClip built = clip.build("test");
    EXPECT_EQ(built.name(), "test");
    EXPECT_EQ(built.frames(), 10);
    EXPECT_DOUBLE_EQ(built.seconds(), 10.0 / kRate);
}

} // namespace
} // namespace farm
