// Recipes for the interface and game-event sounds.
#include "assets/EffectSounds.h"

#include "platform/audio/Biquad.h"
#include "platform/audio/ClipBuilder.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/NoiseGenerator.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/PluckedString.h"

#include <cmath>
#include <numbers>

namespace farm {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRate = AudioClip::kSampleRate;

std::vector<float> silence(double seconds) {
    return std::vector<float>(static_cast<std::size_t>(ClipBuilder::framesFor(seconds)), 0.0f);
}

// A two-operator FM bell: the modulator's depth decays faster than the note, so the attack glints
// and the tail rings pure.
std::vector<float> bell(double hz, double seconds, float ratio, float index, double decay) {
    std::vector<float> out = silence(seconds);
    double carrier = 0, modulator = 0;
    // Exponential decays as per-sample factors: the same curve as exp(-t / decay), without the calls.
    const double noteFactor = std::exp(-1.0 / (decay * kRate));
    const double depthFactor = std::exp(-1.0 / (decay * 0.3 * kRate));
    double note = 1, depth = index;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double attack = std::min(1.0, static_cast<double>(i) / (0.002 * kRate));
        const double m = Oscillator::sine(modulator) * depth / kTwoPi; // phase offset in cycles
        out[i] = static_cast<float>(Oscillator::sine(carrier + m) * note * attack);
        carrier += hz / kRate;
        modulator += hz * ratio / kRate;
        note *= noteFactor;
        depth *= depthFactor;
    }
    return out;
}

// A brass-like note: two slightly detuned saws through a low-pass that opens on the attack.
std::vector<float> brass(double hz, double seconds, float vibrato) {
    std::vector<float> out = silence(seconds);
    Oscillator a(Oscillator::Shape::Saw), b(Oscillator::Shape::Saw, 0.37);
    Biquad tone;
    // Short notes squeeze the same shape into their length.
    const double settle = std::min(0.12, seconds * 0.45), release = std::min(0.06, seconds * 0.3);
    const Envelope cutoff{{0, 700}, {0.04, 3800}, {std::max(0.04, seconds * 0.5), 2200}, {seconds, 1600}};
    const Envelope loud{{0, 0}, {0.025, 1}, {settle, 0.8f}, {seconds - release, 0.75f}, {seconds, 0}};
    constexpr int kControl = 32; // filter, loudness and vibrato move at this many samples per step
    const int frames = static_cast<int>(out.size());
    for (int start = 0; start < frames; start += kControl) {
        const double t = start / kRate;
        tone.setLowPass(cutoff.at(t), 0.9);
        const double wobble = 1.0 + vibrato * Oscillator::sine(5.5 * t) * std::min(1.0, t / 0.3);
        const float loud0 = loud.at(t), loudStep = (loud.at(t + kControl / kRate) - loud0) / kControl;
        const int end = std::min(frames, start + kControl);
        for (int i = start; i < end; ++i) {
            const float raw = 0.5f * (a.next(hz * wobble * 1.002) + b.next(hz * wobble * 0.998));
            out[static_cast<std::size_t>(i)] =
                tone.process(raw) * (loud0 + loudStep * static_cast<float>(i - start));
        }
    }
    return out;
}

// Short, very high sine pings scattered in time: the "sparkle" on top of rewards.
void sparkle(ClipBuilder& clip, double from, double to, int count, float gain, std::uint32_t seed) {
    NoiseGenerator pick(seed);
    for (int k = 0; k < count; ++k) {
        const double at = from + (to - from) * (k + pick.unit()) / count;
        const float fade = 1.0f - 0.6f * static_cast<float>(k) / count;
        clip.mixIn(bell(pick.between(3800, 7200), 0.12, 1.41f, 0.8f, 0.035), ClipBuilder::framesFor(at),
                   gain * fade * pick.between(0.6f, 1.0f));
    }
}

AudioClip finish(ClipBuilder& clip, const char* name, float peak) {
    clip.removeDc();
    clip.fadeOut(0.01);
    clip.normalize(peak);
    return clip.build(name);
}

} // namespace

AudioClip synthesizeClick() {
    ClipBuilder clip(0.07);
    NoiseGenerator noise(12);
    Biquad snap = Biquad::bandPass(3200, 1.5);
    double phase = 0;
    for (int i = 0; i < clip.frames(); ++i) {
        const double t = i / kRate;
        const double hz = 450 + 500 * std::exp(-t / 0.006); // a quick downward blip reads as a "pop"
        phase += hz / kRate;
        const double body = Oscillator::sine(phase) * std::exp(-t / 0.014);
        const double tick = snap.process(noise.white()) * std::exp(-t / 0.0015) * 0.5;
        clip.samples()[static_cast<std::size_t>(i)] =
            static_cast<float>((body + tick) * std::min(1.0, t / 0.001));
    }
    return finish(clip, "click", 0.7f);
}

AudioClip synthesizeHarvest() {
    ClipBuilder clip(0.8);
    // A quick C major arpeggio up to C7: plucked strings doubled by glassy bells.
    const int notes[] = {84, 88, 91, 96};
    for (int k = 0; k < 4; ++k) {
        const double hz = Oscillator::noteHz(notes[k]);
        const int at = ClipBuilder::framesFor(0.055 * k);
        PluckedString string(hz, 0.9f, 0.5, 1100 + k);
        clip.mixIn(string.render(0.6 - 0.055 * k), at, 0.5f);
        clip.mixIn(bell(hz, 0.6 - 0.055 * k, 2.0f, 2.5f, 0.22), at, 0.45f);
    }
    sparkle(clip, 0.15, 0.6, 10, 0.25f, 1111);
    return finish(clip, "harvest", 0.9f);
}

AudioClip synthesizeLevelUp() {
    ClipBuilder clip(1.5);
    // G4 C5 E5 pickup, G5, a quick E5, then a held C major chord.
    struct Note {
        double at, seconds;
        int midi;
        float gain;
    };
    const Note fanfare[] = {{0.00, 0.11, 67, 0.8f}, {0.11, 0.11, 72, 0.85f}, {0.22, 0.11, 76, 0.9f},
                            {0.33, 0.26, 79, 1.0f}, {0.60, 0.12, 76, 0.85f}, {0.73, 0.77, 72, 0.7f},
                            {0.73, 0.77, 76, 0.7f}, {0.73, 0.77, 79, 0.7f},  {0.73, 0.77, 84, 0.6f},
                            {0.73, 0.77, 48, 0.5f}};
    for (const Note& n : fanfare) {
        const bool held = n.seconds > 0.5;
        clip.mixIn(brass(Oscillator::noteHz(n.midi), n.seconds, held ? 0.006f : 0.0f),
                   ClipBuilder::framesFor(n.at), n.gain);
    }
    // A bright shimmer over the final chord.
    clip.mixIn(bell(Oscillator::noteHz(96), 0.7, 3.0f, 1.5f, 0.25), ClipBuilder::framesFor(0.73), 0.2f);
    sparkle(clip, 0.75, 1.3, 8, 0.15f, 1010);
    clip.fadeOut(0.08);
    return finish(clip, "levelup", 0.9f);
}

AudioClip synthesizeFactory() {
    ClipBuilder clip(0.8);
    NoiseGenerator noise(1313);

    // The clunk: a falling low thump, a burst of dull noise and a short metallic ring.
    {
        std::vector<float> clunk = silence(0.3);
        Biquad dull = Biquad::lowPass(900, 0.8);
        const double partials[] = {523, 1307, 2190, 3410};
        double thump = 0;
        // Decays as per-sample factors rather than an exp() per sample and per partial.
        const double fall = std::exp(-1.0 / (0.03 * kRate)), body = std::exp(-1.0 / (0.09 * kRate));
        const double burst = std::exp(-1.0 / (0.035 * kRate)), ring = std::exp(-1.0 / (0.07 * kRate));
        double fallLevel = 1, bodyLevel = 1, burstLevel = 1, ringLevel = 1;
        for (std::size_t i = 0; i < clunk.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            thump += (60 + 90 * fallLevel) / kRate;
            double s = Oscillator::sine(thump) * bodyLevel + 0.8 * dull.process(noise.white()) * burstLevel;
            double metal = 0;
            for (int p = 0; p < 4; ++p) metal += 0.12 / (p + 1) * Oscillator::sine(partials[p] * t);
            s += metal * ringLevel;
            clunk[i] = static_cast<float>(s * std::min(1.0, t / 0.0015));
            fallLevel *= fall;
            bodyLevel *= body;
            burstLevel *= burst;
            ringLevel *= ring;
        }
        clip.mixIn(clunk, 0);
    }

    // The whirr: a motor spinning up, heard through its casing, with gear teeth ticking at a quarter
    // of the motor speed and a little hiss.
    {
        const double start = 0.08, seconds = 0.72;
        std::vector<float> whirr = silence(seconds);
        Oscillator motor(Oscillator::Shape::Pulse);
        motor.setPulseWidth(0.3f);
        Biquad casing = Biquad::bandPass(650, 1.4);
        Biquad hiss = Biquad::highPass(2500);
        const Envelope speed{{0, 70}, {0.35, 165}, {0.72, 150}};
        const Envelope loud{{0, 0}, {0.18, 0.9f}, {0.5, 0.7f}, {0.72, 0}};
        double gear = 0;
        for (std::size_t i = 0; i < whirr.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double hz = speed.at(t);
            gear += hz / 4 / kRate;
            const double lobe = 0.5 + 0.5 * Oscillator::sine(gear + 0.25);
            const double teeth = 0.6 + 0.4 * lobe * lobe * lobe * lobe; // narrow bumps: one per tooth
            const double s =
                casing.process(motor.next(hz)) * 1.6 * teeth + 0.08 * hiss.process(noise.white());
            whirr[i] = static_cast<float>(s * loud.at(t));
        }
        clip.mixIn(whirr, ClipBuilder::framesFor(start), 0.7f);
    }

    // A small latch clack near the end.
    {
        std::vector<float> clack = silence(0.05);
        Biquad click = Biquad::bandPass(2400, 3);
        for (std::size_t i = 0; i < clack.size(); ++i) {
            clack[i] = click.process(noise.white()) *
                       static_cast<float>(std::exp(-static_cast<double>(i) / kRate / 0.008));
        }
        clip.mixIn(clack, ClipBuilder::framesFor(0.58), 0.9f);
    }
    return finish(clip, "factory", 0.9f);
}

} // namespace farm
