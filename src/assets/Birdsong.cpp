// Birdsong from short sine chirps with fast frequency sweeps and trills.
#include "assets/Birdsong.h"

#include "platform/audio/Biquad.h"
#include "platform/audio/ClipBuilder.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/NoiseGenerator.h"
#include "platform/audio/Oscillator.h"

#include <cmath>

namespace farm {

namespace {

constexpr double kRate = AudioClip::kSampleRate;

// One chirp: a pure tone sweeping from `fromHz` to `toHz` (through `peakHz` halfway when given),
// optionally trilled, with a quick swell and fade. A touch of second harmonic keeps it from sounding
// like a test tone.
struct Chirp {
    double seconds;
    float fromHz;
    float toHz;
    float peakHz = 0;
    float trillHz = 0;
    float trillDepthHz = 0;
};

std::vector<float> chirp(const Chirp& c) {
    const Envelope sweep = c.peakHz > 0
                               ? Envelope{{0, c.fromHz}, {c.seconds * 0.5, c.peakHz}, {c.seconds, c.toHz}}
                               : Envelope{{0, c.fromHz}, {c.seconds, c.toHz}};
    std::vector<float> out(static_cast<std::size_t>(ClipBuilder::framesFor(c.seconds)));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = sweep.at(t) + c.trillDepthHz * Oscillator::sine(c.trillHz * t);
        phase += hz / kRate;
        const double x = t / c.seconds;
        const double shape = 0.5 - 0.5 * Oscillator::sine(x + 0.25); // sin^2 of pi x
        const double s = Oscillator::sine(phase) + 0.15 * Oscillator::sine(2 * phase);
        out[i] = static_cast<float>(s * shape);
    }
    return out;
}

// Distance: a darker, quieter copy of a sound, as if from the next field.
std::vector<float> faraway(std::vector<float> sound) {
    Biquad air = Biquad::lowPass(3500, 0.7);
    for (float& s : sound) s = air.process(s);
    return sound;
}

// A faint reflection off the barn wall gives the chirps a sense of space.
void echo(ClipBuilder& clip, double delaySeconds, float gain) {
    const int delay = ClipBuilder::framesFor(delaySeconds);
    std::span<float> s = clip.samples();
    for (int i = clip.frames() - 1; i >= delay; --i)
        s[static_cast<std::size_t>(i)] += gain * s[static_cast<std::size_t>(i - delay)];
}

AudioClip finish(ClipBuilder& clip, const char* name) {
    echo(clip, 0.085, 0.18f);
    clip.fadeOut(0.05);
    clip.normalize(0.7f);
    return clip.build(name);
}

// Two warbling phrases of quick notes that leap around 2.5-5.5 kHz.
AudioClip warbler() {
    ClipBuilder clip(4.0);
    NoiseGenerator pick(2001);
    for (double phraseStart : {0.25, 2.1}) {
        double at = phraseStart;
        const int notes = 7;
        for (int k = 0; k < notes; ++k) {
            Chirp c{pick.between(0.05f, 0.09f), pick.between(2600, 4800), pick.between(2600, 5200)};
            if (k % 3 == 1) c.peakHz = pick.between(4800, 5800);
            if (k % 2 == 0) {
                c.trillHz = pick.between(35, 60);
                c.trillDepthHz = pick.between(150, 400);
            }
            clip.mixIn(chirp(c), ClipBuilder::framesFor(at), pick.between(0.6f, 1.0f));
            at += c.seconds + pick.between(0.02f, 0.05f);
        }
    }
    return finish(clip, "birdsong-warbler");
}

// "Chee-wee": a falling whistle and a rising one, three times, answered twice from further away.
AudioClip cheeWee() {
    ClipBuilder clip(3.6);
    const std::vector<float> chee = chirp({0.09, 5600, 3100});
    const std::vector<float> wee = chirp({0.12, 2700, 4400});
    const std::vector<float> answer = faraway(chirp({0.14, 4200, 3000, 4900}));
    for (int k = 0; k < 3; ++k) {
        const double at = 0.2 + 1.05 * k;
        clip.mixIn(chee, ClipBuilder::framesFor(at), 1.0f);
        clip.mixIn(wee, ClipBuilder::framesFor(at + 0.13), 0.85f);
    }
    clip.mixIn(answer, ClipBuilder::framesFor(0.75), 0.35f);
    clip.mixIn(answer, ClipBuilder::framesFor(2.85), 0.3f);
    return finish(clip, "birdsong-cheewee");
}

// A fast trill of tiny chirps that speeds up and falls, then two lone "tsip" notes.
AudioClip trill() {
    ClipBuilder clip(3.2);
    double at = 0.4;
    for (int k = 0; k < 20; ++k) {
        const float fall = static_cast<float>(k) / 20.0f;
        Chirp c{0.028, 6000 - 1800 * fall, 4800 - 1600 * fall};
        clip.mixIn(chirp(c), ClipBuilder::framesFor(at), 0.5f + 0.5f * fall);
        at += 0.062 - 0.025 * fall;
    }
    clip.mixIn(chirp({0.05, 7000, 6200}), ClipBuilder::framesFor(2.2), 0.7f);
    clip.mixIn(chirp({0.05, 7200, 6300}), ClipBuilder::framesFor(2.6), 0.6f);
    return finish(clip, "birdsong-trill");
}

} // namespace

std::vector<AudioClip> synthesizeBirdsong() {
    return {warbler(), cheeWee(), trill()};
}

} // namespace farm
