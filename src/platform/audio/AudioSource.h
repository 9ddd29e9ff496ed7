// A named playback channel (music, ambient, effects...): one looping clip plus overlapping one-shots.
#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace farm {

// The game talks to sources, never to the sound device: it sets a looping clip for music or ambience,
// fires one-shots for effects, and turns volume, mute, pitch and pause per channel (the settings
// screen, the pause menu). The mixer calls render() on the audio thread.
//
// Threading: every public call except render() belongs to the main thread. Each source has its own
// small mutex; setters hold it for a few assignments and render() holds it while it renders one block
// (microseconds), so neither side waits noticeably. The audio thread never allocates or frees: clips
// are copied into voices on the main thread, and finished voices keep their clip until the main thread
// reuses the slot.
//
// Volume, mute and pause changes ramp over kRampFrames so they never click. Pitch is a playback rate
// with linear resampling: 2 plays an octave up in half the time. There is no pitch-preserving time
// stretch, so changing pitch always changes speed too.
class AudioSource {
public:
    static constexpr int kDefaultMaxVoices = 16;
    static constexpr int kRampFrames = 441; // 10 ms at 44.1 kHz
    static constexpr float kMinPitch = 1.0f / 16.0f;
    static constexpr float kMaxPitch = 8.0f;

    // Throws std::invalid_argument for an empty name or a voice limit below 1.
    explicit AudioSource(std::string name, int maxVoices = kDefaultMaxVoices);

    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const std::string& name() const { return name_; }
    int maxVoices() const { return maxVoices_; }

    // Clamped to [0, 1]; NaN throws std::invalid_argument.
    void setVolume(float volume);
    float volume() const;
    void setMute(bool mute);
    bool muted() const;
    // Playback rate, clamped to [kMinPitch, kMaxPitch]; NaN throws. Applies to the loop and to every
    // one-shot of this source, on top of each one-shot's own pitch.
    void setPitch(float pitch);
    float pitch() const;
    // A paused source fades out and then stops advancing; unpausing resumes where it was.
    void setPaused(bool paused);
    bool paused() const;

    // Loops `clip` seamlessly. Starts at its beginning unless the same clip is already looping, so the
    // game can call this every time it enters a scene without restarting the music. An empty clip
    // clears the loop.
    void setLoop(const AudioClip& clip);
    void clearLoop();
    bool hasLoop() const;
    // Frames into the looping clip (fractional when pitched); 0 without a loop.
    double loopPosition() const;

    // Plays `clip` once on top of whatever is sounding. When all voices are busy the oldest one-shot
    // is dropped. `volume` is clamped to [0, 1] and `pitch` to [kMinPitch, kMaxPitch]; an empty clip
    // is ignored.
    void playOneShot(const AudioClip& clip, float volume = 1.0f, float pitch = 1.0f);
    void stopOneShots();
    int activeVoices() const;

    // Audio thread: adds this source's sound into `stereo` (interleaved left, right) for `frames`.
    void render(float* stereo, int frames);

private:
    struct Voice {
        AudioClip clip;
        double position = 0;
        float gain = 1;
        float pitch = 1;
        std::uint64_t order = 0;
        bool active = false;
    };

    float targetGainLocked() const;
    bool soundingLocked() const;
    void startQuietLocked();
    void renderChunk(float* stereo, int frames);

    std::string name_;
    int maxVoices_;
    mutable std::mutex mutex_;
    float volume_ = 1;
    float pitch_ = 1;
    bool muted_ = false;
    bool paused_ = false;
    float appliedGain_ = 1; // where the volume ramp currently is
    AudioClip loop_;
    double loopPosition_ = 0;
    std::vector<Voice> voices_;
    std::uint64_t nextOrder_ = 1;
};

} // namespace farm
