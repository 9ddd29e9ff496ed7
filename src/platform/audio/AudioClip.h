// A piece of mono sound held in memory: the unit every source plays and the sound bank produces.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace farm {

// Clips are made once (the sound bank synthesises them at start-up) and then shared by the sources
// that play them. Copies are cheap because the samples sit behind a shared pointer: a voice keeps a
// copy, so a clip that is still sounding can never be freed underneath the audio thread. Every clip
// in the game is mono at one fixed rate, so the mixer never has to convert formats.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip() = default;
    // Throws std::invalid_argument if a sample is NaN or infinite: one bad sample would poison the
    // whole mix, and it is far easier to find here than as a burst of noise.
    AudioClip(std::string name, std::vector<float> samples);

    const std::string& name() const { return name_; }
    std::span<const float> samples() const;
    int frames() const { return samples_ ? static_cast<int>(samples_->size()) : 0; }
    double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
    bool empty() const { return frames() == 0; }

    // True when both clips share the same sample data (a copy of the same clip).
    bool sameSamplesAs(const AudioClip& other) const { return samples_ == other.samples_; }

private:
    std::string name_;
    std::shared_ptr<const std::vector<float>> samples_;
};

} // namespace farm
