// Animal calls as pitch-contoured buzzy sources pushed through gliding formant filters.
#include "assets/AnimalCalls.h"

#include "platform/audio/Biquad.h"
#include "platform/audio/ClipBuilder.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/NoiseGenerator.h"
#include "platform/audio/Oscillator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace farm {

namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr int kRetuneEvery = 32; // formant coefficients change slowly; retuning per sample is waste

Envelope constant(float v) {
    return Envelope{{0.0, v}};
}

struct Formant {
    Envelope hz;
    float q;
    float gain;
};

// One vocalisation: a saw or pulse (plus breath noise) whose pitch follows a contour, shaken by
// vibrato and tremolo, then coloured by three band-passes that act like a mouth. Animal voices differ
// mostly in these numbers, so each call below is a few lines of them.
struct Vocal {
    double seconds;
    Oscillator::Shape wave = Oscillator::Shape::Saw;
    float pulseWidth = 0.5f;
    Envelope pitch = constant(200);
    Envelope loudness = constant(1);
    float vibratoHz = 0;
    float vibratoDepth = 0; // fraction of the pitch
    float tremoloHz = 0;
    float tremoloDepth = 0; // 0..1
    float breath = 0;       // noise mixed into the source
    float jitter = 0;       // random pitch wobble, fraction of the pitch
    float dry = 0;          // unfiltered source let through, for buzz
    std::array<Formant, 3> formants{Formant{constant(700), 4, 1}, Formant{constant(1200), 5, 0.6f},
                                    Formant{constant(2600), 6, 0.3f}};
};

std::vector<float> sing(const Vocal& v, std::uint32_t seed) {
    NoiseGenerator noise(seed);
    Oscillator source(v.wave);
    source.setPulseWidth(v.pulseWidth);
    std::array<Biquad, 3> mouth;
    const int frames = ClipBuilder::framesFor(v.seconds);
    std::vector<float> out(static_cast<std::size_t>(frames));
    float wobble = 0;
    // Pitch and loudness are worked out at control points every kRetuneEvery samples and drawn as
    // straight lines between them: the contours, vibrato and tremolo are all slow next to that.
    auto pitchAt = [&](double t) {
        const double vibrato = 1.0 + v.vibratoDepth * Oscillator::sine(v.vibratoHz * t);
        return v.pitch.at(t) * vibrato * (1.0 + v.jitter * wobble * 4.0f);
    };
    auto loudnessAt = [&](double t) {
        const double tremolo = 1.0 - v.tremoloDepth * 0.5 * (1.0 - Oscillator::sine(v.tremoloHz * t + 0.25));
        return v.loudness.at(t) * tremolo;
    };
    for (int start = 0; start < frames; start += kRetuneEvery) {
        const double t0 = start / kRate, t1 = (start + kRetuneEvery) / kRate;
        for (std::size_t f = 0; f < mouth.size(); ++f)
            mouth[f].setBandPass(v.formants[f].hz.at(t0), v.formants[f].q);
        wobble = 0.9f * wobble + 0.1f * noise.white(); // slow random drift, not hiss
        const double hz0 = pitchAt(t0), hzStep = (pitchAt(t1) - hz0) / kRetuneEvery;
        const double loud0 = loudnessAt(t0), loudStep = (loudnessAt(t1) - loud0) / kRetuneEvery;
        const int end = std::min(frames, start + kRetuneEvery);
        for (int i = start; i < end; ++i) {
            const int k = i - start;
            const float raw = source.next(hz0 + hzStep * k) + v.breath * noise.white();
            float shaped = v.dry * raw;
            for (std::size_t f = 0; f < mouth.size(); ++f)
                shaped += v.formants[f].gain * mouth[f].process(raw);
            out[static_cast<std::size_t>(i)] = static_cast<float>(shaped * (loud0 + loudStep * k));
        }
    }
    return out;
}

AudioClip finish(ClipBuilder& clip, const char* name) {
    clip.removeDc();
    clip.fadeIn(0.002);
    clip.fadeOut(0.01);
    clip.normalize(0.9f);
    return clip.build(name);
}

// A fly-by: a steady buzz that drifts in pitch and swells as the bee passes.
AudioClip bee() {
    Vocal v{1.2};
    v.pitch = Envelope{{0, 215}, {0.45, 245}, {0.8, 236}, {1.2, 205}};
    v.loudness = Envelope{{0, 0}, {0.35, 0.8}, {0.6, 1}, {0.9, 0.6}, {1.2, 0}};
    v.vibratoHz = 9;
    v.vibratoDepth = 0.02f;
    v.tremoloHz = 31;
    v.tremoloDepth = 0.35f;
    v.jitter = 0.01f;
    v.dry = 0.25f;
    v.formants = {Formant{constant(1100), 1.2f, 1}, Formant{constant(2400), 2, 0.6f},
                  Formant{constant(4200), 3, 0.3f}};
    ClipBuilder clip(v.seconds);
    clip.mixIn(sing(v, 101), 0);
    return finish(clip, "bee");
}

// "Buk, buk, buk... ba-GAWK": three short clucks and a rising squawk.
AudioClip chicken() {
    ClipBuilder clip(1.0);
    for (int k = 0; k < 3; ++k) {
        Vocal v{0.09, Oscillator::Shape::Pulse, 0.3f};
        v.pitch = Envelope{{0, 440.0f - 15.0f * k}, {0.09, 320}};
        v.loudness = Envelope{{0, 0}, {0.006, 1}, {0.03, 0.6f}, {0.09, 0}};
        v.breath = 0.1f;
        v.formants = {Formant{Envelope{{0, 500}, {0.02, 750}, {0.09, 500}}, 5, 1},
                      Formant{constant(1650), 6, 0.7f}, Formant{constant(2900), 8, 0.3f}};
        clip.mixIn(sing(v, 110 + k), ClipBuilder::framesFor(0.17 * k), 0.8f);
    }
    Vocal squawk{0.42, Oscillator::Shape::Pulse, 0.3f};
    squawk.pitch = Envelope{{0, 380}, {0.06, 520}, {0.14, 640}, {0.32, 590}, {0.42, 470}};
    squawk.loudness = Envelope{{0, 0}, {0.02, 0.7f}, {0.1, 1}, {0.3, 0.8f}, {0.42, 0}};
    squawk.vibratoHz = 26;
    squawk.vibratoDepth = 0.025f;
    squawk.breath = 0.2f;
    squawk.jitter = 0.01f;
    squawk.formants = {Formant{Envelope{{0, 600}, {0.1, 950}, {0.42, 800}}, 4, 1},
                       Formant{constant(1800), 5, 0.8f}, Formant{constant(3100), 7, 0.35f}};
    clip.mixIn(sing(squawk, 114), ClipBuilder::framesFor(0.55));
    return finish(clip, "chicken");
}

// "Mmmooooo": a low saw that opens from a hum into an "oo" vowel, rises, then sinks and closes.
AudioClip cow() {
    Vocal v{1.7};
    v.pitch = Envelope{{0, 92}, {0.25, 118}, {0.9, 124}, {1.45, 102}, {1.7, 84}};
    v.loudness = Envelope{{0, 0}, {0.2, 0.55f}, {0.5, 1}, {1.25, 0.85f}, {1.7, 0}};
    v.vibratoHz = 4.5f;
    v.vibratoDepth = 0.012f;
    v.jitter = 0.008f;
    v.breath = 0.04f;
    v.formants = {Formant{Envelope{{0, 240}, {0.35, 480}, {1.2, 430}, {1.7, 280}}, 3, 1},
                  Formant{Envelope{{0, 650}, {0.35, 900}, {1.2, 820}, {1.7, 600}}, 4, 0.55f},
                  Formant{constant(2300), 5, 0.12f}};
    ClipBuilder clip(v.seconds);
    clip.mixIn(sing(v, 120), 0);
    return finish(clip, "cow");
}

// "Oink, oink": two short, rough, nasal grunts.
AudioClip pig() {
    ClipBuilder clip(0.8);
    for (int k = 0; k < 2; ++k) {
        Vocal v{0.3, Oscillator::Shape::Pulse, 0.2f};
        const float lift = k == 0 ? 1.0f : 0.92f;
        v.pitch = Envelope{{0, 150 * lift}, {0.08, 235 * lift}, {0.3, 140 * lift}};
        v.loudness = Envelope{{0, 0}, {0.02, 1}, {0.2, 0.8f}, {0.3, 0}};
        v.tremoloHz = 42;
        v.tremoloDepth = 0.6f; // the grunt's rattle
        v.breath = 0.3f;
        v.jitter = 0.02f;
        v.formants = {Formant{Envelope{{0, 420}, {0.1, 620}, {0.3, 450}}, 6, 1},
                      Formant{Envelope{{0, 1050}, {0.1, 1500}, {0.3, 1100}}, 7, 0.6f},
                      Formant{constant(2500), 8, 0.25f}};
        clip.mixIn(sing(v, 130 + k), ClipBuilder::framesFor(0.4 * k));
    }
    return finish(clip, "pig");
}

// "Baa-aa-aa": an open vowel with the sheep's slow quaver.
AudioClip sheep() {
    Vocal v{1.1};
    v.pitch = Envelope{{0, 290}, {0.12, 325}, {0.7, 315}, {1.1, 270}};
    v.loudness = Envelope{{0, 0}, {0.06, 0.9f}, {0.8, 0.8f}, {1.1, 0}};
    v.vibratoHz = 7;
    v.vibratoDepth = 0.04f;
    v.tremoloHz = 7;
    v.tremoloDepth = 0.55f;
    v.breath = 0.1f;
    v.jitter = 0.006f;
    v.formants = {Formant{Envelope{{0, 300}, {0.05, 780}, {1.1, 740}}, 4, 1},
                  Formant{Envelope{{0, 900}, {0.05, 1250}, {1.1, 1200}}, 5, 0.7f},
                  Formant{constant(2650), 6, 0.3f}};
    ClipBuilder clip(v.seconds);
    clip.mixIn(sing(v, 140), 0);
    return finish(clip, "sheep");
}

// "Meh-eh-eh": higher, harsher and more nasal than the sheep, with a faster, jerkier quaver.
AudioClip goat() {
    Vocal v{0.9, Oscillator::Shape::Pulse, 0.35f};
    v.pitch = Envelope{{0, 400}, {0.1, 470}, {0.6, 440}, {0.9, 370}};
    v.loudness = Envelope{{0, 0}, {0.04, 1}, {0.6, 0.85f}, {0.9, 0}};
    v.vibratoHz = 11;
    v.vibratoDepth = 0.07f;
    v.tremoloHz = 11;
    v.tremoloDepth = 0.7f;
    v.breath = 0.22f;
    v.jitter = 0.02f;
    v.formants = {Formant{Envelope{{0, 250}, {0.06, 560}, {0.9, 540}}, 5, 1},
                  Formant{Envelope{{0, 1200}, {0.06, 1950}, {0.9, 1850}}, 7, 0.8f},
                  Formant{constant(2800), 8, 0.45f}};
    ClipBuilder clip(v.seconds);
    clip.mixIn(sing(v, 150), 0);
    return finish(clip, "goat");
}

// "Quack, quack": a narrow, buzzy pulse through tight nasal formants that snap shut.
AudioClip duck() {
    ClipBuilder clip(0.62);
    for (int k = 0; k < 2; ++k) {
        Vocal v{0.22, Oscillator::Shape::Pulse, 0.12f};
        v.pitch = Envelope{{0, 360}, {0.05, 395}, {0.22, 330}};
        v.loudness = Envelope{{0, 0}, {0.01, 1}, {0.15, 0.9f}, {0.22, 0}};
        v.breath = 0.08f;
        v.dry = 0.1f;
        v.formants = {Formant{Envelope{{0, 700}, {0.04, 1050}, {0.16, 950}, {0.22, 500}}, 7, 1},
                      Formant{constant(1750), 9, 0.8f}, Formant{constant(3000), 10, 0.4f}};
        clip.mixIn(sing(v, 160 + k), ClipBuilder::framesFor(0.3 * k), k == 0 ? 1.0f : 0.85f);
    }
    return finish(clip, "duck");
}

// Two soft, high squeaks with a breath of air: small and quiet.
AudioClip rabbit() {
    ClipBuilder clip(0.45);
    NoiseGenerator noise(170);
    for (int k = 0; k < 2; ++k) {
        const double seconds = 0.13;
        const Envelope pitch{{0, 2400}, {0.05, 3300}, {0.13, 2850}};
        const Envelope loudness{{0, 0}, {0.02, 1}, {0.08, 0.6f}, {0.13, 0}};
        Oscillator tone(Oscillator::Shape::Sine);
        Biquad air = Biquad::bandPass(4500, 2);
        std::vector<float> squeak(static_cast<std::size_t>(ClipBuilder::framesFor(seconds)));
        for (std::size_t i = 0; i < squeak.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const float s =
                tone.next(pitch.at(t) * (k == 0 ? 1.0 : 1.08)) + 0.25f * air.process(noise.white());
            squeak[i] = s * loudness.at(t);
        }
        clip.mixIn(squeak, ClipBuilder::framesFor(0.03 + 0.22 * k), 0.6f);
    }
    clip.fadeOut(0.01);
    clip.normalize(0.6f); // a rabbit is quiet next to the other animals
    return clip.build("rabbit");
}

// A whinny: a high, shaking cry that slides down, then a short snort through the nose.
AudioClip horse() {
    Vocal v{1.3};
    v.pitch = Envelope{{0, 700}, {0.15, 950}, {0.5, 760}, {1.0, 480}, {1.3, 360}};
    v.loudness = Envelope{{0, 0}, {0.06, 1}, {0.6, 0.75f}, {1.05, 0.4f}, {1.3, 0}};
    v.vibratoHz = 12;
    v.vibratoDepth = 0.08f;
    v.tremoloHz = 12;
    v.tremoloDepth = 0.3f;
    v.breath = 0.15f;
    v.jitter = 0.015f;
    v.formants = {Formant{Envelope{{0, 850}, {1.3, 600}}, 4, 1},
                  Formant{Envelope{{0, 1750}, {1.3, 1300}}, 5, 0.7f}, Formant{constant(2900), 6, 0.35f}};
    ClipBuilder clip(1.6);
    clip.mixIn(sing(v, 180), 0);

    NoiseGenerator noise(181);
    Biquad nose = Biquad::lowPass(650, 1.5);
    const Envelope puff{{0, 0}, {0.02, 1}, {0.2, 0}};
    std::vector<float> snort(static_cast<std::size_t>(ClipBuilder::framesFor(0.2)));
    for (std::size_t i = 0; i < snort.size(); ++i) {
        snort[i] = nose.process(noise.white()) * puff.at(static_cast<double>(i) / kRate);
    }
    clip.mixIn(snort, ClipBuilder::framesFor(1.36), 1.0f);
    return finish(clip, "horse");
}

// "Gobble-obble-obble": a fast trill whose vowel flaps open and shut, falling in pitch.
AudioClip turkey() {
    Vocal v{0.85, Oscillator::Shape::Pulse, 0.3f};
    v.pitch = Envelope{{0, 640}, {0.15, 600}, {0.85, 430}};
    v.loudness = Envelope{{0, 0},       {0.02, 1},    {0.28, 0.9f}, {0.31, 0.3f}, {0.34, 0.9f},
                          {0.58, 0.8f}, {0.61, 0.3f}, {0.64, 0.8f}, {0.85, 0}};
    v.vibratoHz = 23;
    v.vibratoDepth = 0.12f;
    v.tremoloHz = 23;
    v.tremoloDepth = 0.9f;
    v.breath = 0.12f;
    v.jitter = 0.01f;
    v.formants = {Formant{constant(720), 4, 1}, Formant{constant(1500), 5, 0.6f},
                  Formant{constant(2700), 6, 0.3f}};
    ClipBuilder clip(v.seconds);
    clip.mixIn(sing(v, 190), 0);
    return finish(clip, "turkey");
}

} // namespace

AudioClip synthesizeAnimalCall(int animal) {
    switch (animal) {
        case 0:
            return bee();
        case 1:
            return chicken();
        case 2:
            return cow();
        case 3:
            return pig();
        case 4:
            return sheep();
        case 5:
            return goat();
        case 6:
            return duck();
        case 7:
            return rabbit();
        case 8:
            return horse();
        case 9:
            return turkey();
        default:
            throw std::out_of_range("synthesizeAnimalCall: animal index " + std::to_string(animal) +
                                    " is not in 0..9");
    }
}

} // namespace farm
