// The mixer: owns the game's audio sources and renders them into one stereo stream for the device.
#pragma once

#include "platform/audio/AudioSource.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace farm {

// One per game. The game reaches its channels by name (music, ambient and effects by default, any
// others it adds) and sets the master volume; the sound device calls mix() from its audio thread
// whenever it needs the next block. mix() sums every source, applies the master volume and a soft
// clip so a pile of effects saturates gently instead of wrapping or cracking.
//
// Threading: mix() runs on the audio thread, everything else on the main thread. The source list is
// guarded by a small mutex that mix() holds for one block and addSource() holds for one push_back;
// each source then guards its own state (see AudioSource). The master volume is an atomic. Sources
// are never removed, so references returned here stay valid for the mixer's lifetime.
//
// The parameter map is a place for named values the game and its sound code share (for example
// "pitchBend", which the game maps onto a source's pitch). The mixer only stores them; they are
// main-thread only. A pitch change is a plain playback-rate change: there is no pitch-preserving
// time stretch, so bending the pitch of the music also changes its tempo.
class Mixer {
public:
    static constexpr const char* kMusic = "music";
    static constexpr const char* kAmbient = "ambient";
    static constexpr const char* kEffects = "effects";
    // Below this level a sample passes unchanged; above it the curve bends smoothly towards +-1.
    static constexpr float kSoftClipKnee = 0.8f;

    // Creates the game's three sources: music, ambient and effects.
    Mixer();
    // Creates exactly the named sources (may be empty); names follow addSource's rules.
    explicit Mixer(const std::vector<std::string>& sourceNames);

    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Throws std::invalid_argument if the name is empty or already taken.
    AudioSource& addSource(const std::string& name, int maxVoices = AudioSource::kDefaultMaxVoices);
    // Throws std::out_of_range naming the missing source and the ones that exist.
    AudioSource& source(std::string_view name);
    AudioSource* findSource(std::string_view name);
    std::vector<std::string> sourceNames() const;

    AudioSource& music() { return source(kMusic); }
    AudioSource& ambient() { return source(kAmbient); }
    AudioSource& effects() { return source(kEffects); }

    // Clamped to [0, 1]; NaN throws std::invalid_argument. Changes ramp like source volumes.
    void setMasterVolume(float volume);
    float masterVolume() const { return masterTarget_.load(std::memory_order_relaxed); }

    // Audio thread: renders `frames` frames of interleaved stereo (left, right) into `stereoOut`,
    // overwriting it. Samples stay within [-1, 1].
    void mix(float* stereoOut, int frames);
    void mix(std::int16_t* stereoOut, int frames);

    // Identity below kSoftClipKnee, then a tanh shoulder that never exceeds 1 in magnitude.
    static float softClip(float x);

    // NaN or an empty name throws std::invalid_argument.
    void setParameter(const std::string& name, float value);
    // The stored value, or `fallback` if the parameter was never set.
    float parameter(std::string_view name, float fallback = 0.0f) const;
    bool hasParameter(std::string_view name) const;

private:
    std::mutex sourcesMutex_;
    std::vector<std::unique_ptr<AudioSource>> sources_;
    std::atomic<float> masterTarget_{1.0f};
    float masterApplied_ = 1.0f; // audio thread
    std::map<std::string, float, std::less<>> parameters_;
};

} // namespace farm
