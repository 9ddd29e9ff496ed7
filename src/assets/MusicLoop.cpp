// The music loop's score and its arrangement into plucks, bass and drums.
#include "assets/MusicLoop.h"

#include "platform/audio/Biquad.h"
#include "platform/audio/ClipBuilder.h"
#include "platform/audio/NoiseGenerator.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/PluckedString.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace farm {

namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr int kBars = 16;
constexpr int kEighthsPerBar = 8;
constexpr int kBeatFrames = AudioClip::kSampleRate * 60 / 100; // 100 bpm, exactly 26460 frames
constexpr int kEighthFrames = kBeatFrames / 2;
constexpr int kBarFrames = kBeatFrames * 4;
constexpr int kReleaseFrames = AudioClip::kSampleRate / 16; // how long a let-go note takes to die

struct Chord {
    int bass;                 // MIDI note of the bass root
    std::array<int, 3> notes; // close voicing around middle C
};

// One chord per bar: C G Am F C G F C, then F C Dm G Em Am Dm G, whose G leads back into the start.
constexpr Chord kC{48, {60, 64, 67}}, kG{43, {59, 62, 67}}, kAm{45, {60, 64, 69}}, kF{53, {60, 65, 69}},
    kDm{50, {62, 65, 69}}, kEm{52, {59, 64, 67}};
constexpr std::array<Chord, kBars> kChords{kC, kG, kAm, kF, kC,  kG,  kF,  kC,
                                           kF, kC, kDm, kG, kEm, kAm, kDm, kG};

struct Note {
    int bar;
    int slot;    // eighth within the bar
    int eighths; // how long it is held
    int midi;
};

// clang-format off
constexpr Note kMelody[] = {
    {0, 0, 2, 76}, {0, 2, 1, 79}, {0, 3, 1, 79}, {0, 4, 1, 81}, {0, 5, 1, 79}, {0, 6, 2, 76},
    {1, 0, 2, 74}, {1, 2, 1, 79}, {1, 3, 1, 77}, {1, 4, 1, 76}, {1, 5, 1, 74}, {1, 6, 2, 71},
    {2, 0, 2, 72}, {2, 2, 1, 76}, {2, 3, 1, 81}, {2, 4, 2, 81}, {2, 6, 2, 79},
    {3, 0, 1, 77}, {3, 1, 1, 76}, {3, 2, 1, 74}, {3, 3, 1, 72}, {3, 4, 4, 69},
    {4, 0, 2, 76}, {4, 2, 1, 79}, {4, 3, 1, 79}, {4, 4, 1, 84}, {4, 5, 1, 83}, {4, 6, 2, 84},
    {5, 0, 2, 86}, {5, 2, 1, 83}, {5, 3, 1, 79}, {5, 4, 1, 81}, {5, 5, 1, 83}, {5, 6, 2, 79},
    {6, 0, 1, 81}, {6, 1, 1, 79}, {6, 2, 1, 77}, {6, 3, 1, 76}, {6, 4, 1, 74}, {6, 5, 1, 76}, {6, 6, 2, 77},
    {7, 0, 4, 76}, {7, 4, 2, 72},
    {8, 0, 2, 81}, {8, 2, 2, 84}, {8, 4, 1, 81}, {8, 5, 1, 79}, {8, 6, 2, 77},
    {9, 0, 2, 79}, {9, 2, 2, 76}, {9, 4, 2, 72}, {9, 6, 2, 76},
    {10, 0, 2, 77}, {10, 2, 1, 81}, {10, 3, 1, 77}, {10, 4, 2, 74}, {10, 6, 2, 77},
    {11, 0, 1, 79}, {11, 1, 1, 81}, {11, 2, 1, 83}, {11, 3, 1, 86}, {11, 4, 2, 83}, {11, 6, 2, 79},
    {12, 0, 2, 76}, {12, 2, 1, 79}, {12, 3, 1, 83}, {12, 4, 2, 83}, {12, 6, 2, 79},
    {13, 0, 2, 81}, {13, 2, 1, 84}, {13, 3, 1, 83}, {13, 4, 2, 81}, {13, 6, 2, 76},
    {14, 0, 1, 77}, {14, 1, 1, 76}, {14, 2, 1, 74}, {14, 3, 1, 77}, {14, 4, 2, 81}, {14, 6, 2, 84},
    {15, 0, 2, 83}, {15, 2, 2, 86}, {15, 4, 1, 83}, {15, 5, 1, 81}, {15, 6, 2, 79},
};
// clang-format on

int frameOf(int bar, int slot) {
    return bar * kBarFrames + slot * kEighthFrames;
}

// `sound` cut to `heldFrames` plus a linear release of kReleaseFrames.
std::vector<float> held(const std::vector<float>& sound, int heldFrames) {
    const int length = std::min<int>(static_cast<int>(sound.size()), heldFrames + kReleaseFrames);
    std::vector<float> out(sound.begin(), sound.begin() + length);
    for (int i = std::min(length, heldFrames); i < length; ++i) {
        out[static_cast<std::size_t>(i)] *= 1.0f - static_cast<float>(i - heldFrames) / kReleaseFrames;
    }
    return out;
}

// Notes are rendered once per pitch and length and then reused: the tune repeats itself a lot, and
// mixing ready-made notes keeps the whole loop cheap enough to build at start-up.
class NoteCache {
public:
    using Make = std::vector<float> (*)(int midi);
    explicit NoteCache(Make make) : make_(make) {}

    const std::vector<float>& get(int midi, int heldFrames) {
        auto key = std::make_pair(midi, heldFrames);
        auto it = shaped_.find(key);
        if (it != shaped_.end()) return it->second;
        auto raw = raw_.find(midi);
        if (raw == raw_.end()) raw = raw_.emplace(midi, make_(midi)).first;
        return shaped_.emplace(key, held(raw->second, heldFrames)).first->second;
    }

private:
    Make make_;
    std::map<int, std::vector<float>> raw_;
    std::map<std::pair<int, int>, std::vector<float>> shaped_;
};

std::vector<float> melodyNote(int midi) {
    PluckedString string(Oscillator::noteHz(midi), 0.75f, 1.6, 3000u + static_cast<std::uint32_t>(midi));
    return string.render(1.0);
}

std::vector<float> chordNote(int midi) {
    PluckedString string(Oscillator::noteHz(midi), 0.45f, 0.6, 4000u + static_cast<std::uint32_t>(midi));
    return string.render(0.35);
}

// A round bass: triangle plus a sine an octave down, through a gentle low-pass.
std::vector<float> bassNote(int midi) {
    const double hz = Oscillator::noteHz(midi);
    Oscillator body(Oscillator::Shape::Triangle), sub(Oscillator::Shape::Sine);
    Biquad soft = Biquad::lowPass(900, 0.7);
    std::vector<float> out(static_cast<std::size_t>(ClipBuilder::framesFor(0.9)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double loud = std::min(1.0, t / 0.006) * (0.6 + 0.4 * std::exp(-t / 0.12));
        out[i] = static_cast<float>(soft.process(body.next(hz) + 0.5f * sub.next(hz / 2)) * loud);
    }
    return out;
}

std::vector<float> kick() {
    std::vector<float> out(static_cast<std::size_t>(ClipBuilder::framesFor(0.25)));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += (52 + 100 * std::exp(-t / 0.035)) / kRate;
        out[i] = static_cast<float>(Oscillator::sine(phase) * std::exp(-t / 0.09) * std::min(1.0, t / 0.002));
    }
    return out;
}

std::vector<float> hat(std::uint32_t seed) {
    NoiseGenerator noise(seed);
    Biquad thin = Biquad::highPass(7000, 0.8);
    std::vector<float> out(static_cast<std::size_t>(ClipBuilder::framesFor(0.05)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] =
            thin.process(noise.white()) * static_cast<float>(std::exp(-t / 0.012) * std::min(1.0, t / 0.001));
    }
    return out;
}

// A soft brushed snare: band-passed noise over a short low knock.
std::vector<float> snare() {
    NoiseGenerator noise(5151);
    Biquad brush = Biquad::bandPass(2000, 0.8);
    std::vector<float> out(static_cast<std::size_t>(ClipBuilder::framesFor(0.15)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double knock = 0.4 * Oscillator::sine(190 * t) * std::exp(-t / 0.02);
        out[i] = static_cast<float>((brush.process(noise.white()) * std::exp(-t / 0.045) + knock) *
                                    std::min(1.0, t / 0.001));
    }
    return out;
}

} // namespace

AudioClip synthesizeMusicLoop() {
    ClipBuilder clip(static_cast<double>(kBars) * kBarFrames / kRate);
    auto play = [&clip](const std::vector<float>& sound, int at, float gain) {
        clip.mixIn(sound, at, gain, true);
    };
    NoteCache melodyNotes(melodyNote), chordNotes(chordNote), bassNotes(bassNote);

    for (const Note& n : kMelody) {
        // Stronger on the beat, a little softer in between, so the tune has a lilt.
        const float accent = n.slot % 2 == 0 ? 0.7f : 0.58f;
        play(melodyNotes.get(n.midi, n.eighths * kEighthFrames), frameOf(n.bar, n.slot), accent);
    }

    // Off-beat chord plucks on the "and" of every beat; each chord's pluck is summed once.
    std::map<int, std::vector<float>> stabs;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[static_cast<std::size_t>(bar)];
        auto stab = stabs.find(chord.bass);
        if (stab == stabs.end()) {
            std::vector<float> sum;
            for (int note : chord.notes) {
                const std::vector<float>& one = chordNotes.get(note, kEighthFrames / 2);
                sum.resize(std::max(sum.size(), one.size()), 0.0f);
                for (std::size_t i = 0; i < one.size(); ++i) sum[i] += one[i];
            }
            stab = stabs.emplace(chord.bass, std::move(sum)).first;
        }
        for (int slot = 1; slot < kEighthsPerBar; slot += 2) play(stab->second, frameOf(bar, slot), 0.11f);

        // Bass: root, a pickup on the root, the fifth, then the root again.
        const int root = chord.bass;
        const int pattern[4][3] = {{0, 3, root}, {3, 1, root}, {4, 2, root + 7}, {6, 2, root}};
        for (const auto& step : pattern) {
            play(bassNotes.get(step[2], step[1] * kEighthFrames - 600), frameOf(bar, step[0]), 0.3f);
        }
    }

    const std::vector<float> kickSound = kick(), snareSound = snare();
    const std::vector<float> hats[2] = {hat(6161), hat(6262)};
    for (int bar = 0; bar < kBars; ++bar) {
        for (int slot = 0; slot < kEighthsPerBar; ++slot) {
            const int at = frameOf(bar, slot);
            if (slot == 0 || slot == 4) play(kickSound, at, 0.5f);
            if (slot == 2 || slot == 6) play(snareSound, at, 0.16f);
            play(hats[slot % 2], at, slot % 2 == 1 ? 0.12f : 0.07f);
        }
    }

    // No fades, the end must run straight into the start; and no DC removal, as every part is
    // already centred and the pass over 38 s of samples is not free.
    clip.normalize(0.8f);
    return clip.build("music");
}

} // namespace farm
