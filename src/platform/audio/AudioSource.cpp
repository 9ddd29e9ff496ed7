// Voice management and block rendering for one playback channel.
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace farm {

namespace {

// Renders are split into chunks so the per-frame gain ramp fits in a small stack buffer.
constexpr int kChunkFrames = 256;

// NaN is caught before the clamp because comparisons with it are false, so std::clamp would hand
// it straight back. Infinities simply clamp to the nearer end. `what` names the setting in the
// error text.
float checkedClamp(float value, float lo, float hi, const std::string& source, const char* what) {
    if (std::isnan(value)) {
        throw std::invalid_argument("AudioSource '" + source + "': " + what + " must be a number");
    }
    return std::clamp(value, lo, hi);
}

} // namespace

AudioSource::AudioSource(std::string name, int maxVoices) : name_(std::move(name)), maxVoices_(maxVoices) {
    if (name_.empty()) throw std::invalid_argument("AudioSource: name must not be empty");
    if (maxVoices_ < 1) {
        throw std::invalid_argument("AudioSource '" + name_ + "': voice limit must be at least 1, got " +
                                    std::to_string(maxVoices_));
    }
    // Sized once and not resized afterwards, so starting a one-shot only searches existing slots.
    // The check above must come first: a negative limit cast to size_t would ask for an enormous
    // vector.
    voices_.resize(static_cast<std::size_t>(maxVoices_));
}

void AudioSource::setVolume(float volume) {
    // Validated before the lock is taken, so a NaN throws with the old volume still in place. Only
    // the target changes here; renderChunk() walks appliedGain_ towards it.
    float v = checkedClamp(volume, 0.0f, 1.0f, name_, "volume");
    std::lock_guard lock(mutex_);
    volume_ = v;
}

float AudioSource::volume() const {
    std::lock_guard lock(mutex_);
    return volume_;
}

void AudioSource::setMute(bool mute) {
    std::lock_guard lock(mutex_);
    muted_ = mute;
}

bool AudioSource::muted() const {
    std::lock_guard lock(mutex_);
    return muted_;
}

void AudioSource::setPitch(float pitch) {
    float p = checkedClamp(pitch, kMinPitch, kMaxPitch, name_, "pitch");
    std::lock_guard lock(mutex_);
    pitch_ = p;
}

float AudioSource::pitch() const {
    std::lock_guard lock(mutex_);
    return pitch_;
}

void AudioSource::setPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool AudioSource::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void AudioSource::setLoop(const AudioClip& clip) {
    if (clip.empty()) {
        // Called before this method takes mutex_, because clearLoop() locks it too and std::mutex
        // is not recursive.
        clearLoop();
        return;
    }
    AudioClip previous;
    {
        std::lock_guard lock(mutex_);
        if (loop_.sameSamplesAs(clip)) return;
        // Must run while loop_ still holds the old clip: soundingLocked() looks at loop_, so after
        // the assignment the source would count as sounding and the gain would not snap to its
        // target.
        startQuietLocked();
        previous = std::move(loop_);
        loop_ = clip;
        loopPosition_ = 0;
    }
    // `previous` is released here, outside the lock and on the main thread.
}

void AudioSource::clearLoop() {
    // Declared before the lock so it is destroyed after the lock is released; dropping the last
    // reference to the samples then does not happen while render() waits.
    AudioClip previous;
    std::lock_guard lock(mutex_);
    previous = std::move(loop_);
    loop_ = AudioClip();
    loopPosition_ = 0;
}

bool AudioSource::hasLoop() const {
    std::lock_guard lock(mutex_);
    return !loop_.empty();
}

double AudioSource::loopPosition() const {
    std::lock_guard lock(mutex_);
    return loopPosition_;
}

void AudioSource::playOneShot(const AudioClip& clip, float volume, float pitch) {
    if (clip.empty()) return;
    float gain = checkedClamp(volume, 0.0f, 1.0f, name_, "one-shot volume");
    float rate = checkedClamp(pitch, kMinPitch, kMaxPitch, name_, "one-shot pitch");
    // Outlives the lock below, so the reused slot's old clip is released after mutex_ is free.
    AudioClip previous;
    std::lock_guard lock(mutex_);
    // A free slot if there is one, otherwise the voice that started first.
    auto slot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.active; });
    if (slot == voices_.end()) {
        // `order` grows with each one-shot started, so the smallest value marks the oldest voice.
        // With orders 7, 5 and 6 all active, the voice with 5 is replaced.
        slot = std::min_element(voices_.begin(), voices_.end(),
                                [](const Voice& a, const Voice& b) { return a.order < b.order; });
    }
    // Has to precede setting `active`, or the new voice itself would count as sounding and the
    // gain snap would be skipped. When a voice is being replaced the source is already sounding,
    // so a ramp in progress carries on.
    startQuietLocked();
    previous = std::move(slot->clip);
    slot->clip = clip;
    slot->position = 0;
    slot->gain = gain;
    slot->pitch = rate;
    slot->order = nextOrder_++;
    slot->active = true;
}

void AudioSource::stopOneShots() {
    std::lock_guard lock(mutex_);
    // One-shots are cut at once, without the ramp that pause and mute get. The clips stay in their
    // slots until playOneShot() reuses them.
    for (Voice& v : voices_) v.active = false;
}

int AudioSource::activeVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

// The caller must hold mutex_, as for the other *Locked helpers. Mute and pause both aim for
// silence and leave volume_ untouched, so lifting them returns to the volume last set.
float AudioSource::targetGainLocked() const {
    return (muted_ || paused_) ? 0.0f : volume_;
}

void AudioSource::startQuietLocked() {
    // With nothing sounding a jump in gain is inaudible, so skip the ramp: a sound started after a
    // volume change (or on a muted source) plays at that level from its first sample.
    if (!soundingLocked()) appliedGain_ = targetGainLocked();
}

bool AudioSource::soundingLocked() const {
    if (!loop_.empty()) return true;
    return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; });
}

void AudioSource::render(float* stereo, int frames) {
    if (!stereo || frames <= 0) return;
    std::lock_guard lock(mutex_);
    // The lock spans the whole block, so volume, pitch and clips cannot change between chunks. A
    // 600-frame request becomes 256, 256 and 88 frames, and the ramp and positions carry over
    // through the members.
    for (int done = 0; done < frames; done += kChunkFrames) {
        renderChunk(stereo + 2 * done, std::min(kChunkFrames, frames - done));
    }
}

void AudioSource::renderChunk(float* stereo, int frames) {
    const float target = targetGainLocked();
    // Comparing with exactly zero works because the ramp below clamps to its target instead of
    // stepping past it. A source that is only muted does not return here: its positions keep
    // advancing in silence, so unmuting lands further along.
    if (paused_ && appliedGain_ == 0.0f) return; // faded out: hold every position where it is

    float gains[kChunkFrames];
    // A full swing from 0 to 1 takes kRampFrames frames and smaller changes take proportionally
    // fewer: 1.0 to 0.5 is done in about 221.
    const float step = 1.0f / kRampFrames;
    for (int k = 0; k < frames; ++k) {
        if (appliedGain_ < target) {
            appliedGain_ = std::min(target, appliedGain_ + step);
        } else if (appliedGain_ > target) {
            appliedGain_ = std::max(target, appliedGain_ - step);
        }
        // The ramp is computed once per frame and shared by the loop and the voices, so they fade
        // together and appliedGain_ advances once however many are sounding.
        gains[k] = appliedGain_;
        if (paused_ && appliedGain_ == 0.0f) {
            frames = k + 1; // stop advancing the moment the fade-out is complete
            break;
        }
    }

    if (!loop_.empty()) {
        const std::span<const float> x = loop_.samples();
        const int n = static_cast<int>(x.size());
        const double rate = pitch_;
        double pos = loopPosition_;
        for (int k = 0; k < frames; ++k) {
            // pos is in [0, n) here: setLoop() starts it at 0 and the wrap below restores the
            // range after each step, which keeps the index valid.
            const int i = static_cast<int>(pos);
            const float frac = static_cast<float>(pos - i);
            const float a = x[static_cast<std::size_t>(i)];
            const float b = x[static_cast<std::size_t>(i + 1 == n ? 0 : i + 1)]; // wraps: no seam
            // Linear interpolation between neighbouring samples: at pos 2.25 with a = 0.4 and b =
            // 0.8, the value is 0.5 before gain.
            const float s = (a + (b - a) * frac) * gains[k];
            stereo[2 * k] += s;
            stereo[2 * k + 1] += s;
            pos += rate;
            // fmod keeps the fractional overshoot, so the loop does not drift, and copes with a
            // step longer than the clip: with 3 frames and a rate of 8, pos goes from 0 to 8 and
            // wraps to 2.
            if (pos >= n) pos = std::fmod(pos, static_cast<double>(n));
        }
        loopPosition_ = pos;
    }

    for (Voice& v : voices_) {
        if (!v.active) continue;
        const std::span<const float> x = v.clip.samples();
        const int n = static_cast<int>(x.size());
        // The two pitches multiply, and each is clamped on its own, so the combined rate can run
        // from 1/256 to 64.
        const double rate = static_cast<double>(pitch_) * v.pitch;
        double pos = v.position;
        for (int k = 0; k < frames; ++k) {
            const int i = static_cast<int>(pos);
            // Checked before reading, since a fast voice can step past the end in the middle of a
            // chunk. Unlike the loop, a one-shot does not wrap.
            if (i >= n) {
                v.active = false;
                break;
            }
            const float frac = static_cast<float>(pos - i);
            const float a = x[static_cast<std::size_t>(i)];
            const float b = i + 1 < n ? x[static_cast<std::size_t>(i + 1)] : 0.0f; // fades into silence
            const float s = (a + (b - a) * frac) * v.gain * gains[k];
            stereo[2 * k] += s;
            stereo[2 * k + 1] += s;
            pos += rate;
        }
        v.position = pos;
        // Catches a voice whose last step landed past the end just as the chunk finished, so its
        // slot is free and activeVoices() stops counting it without waiting for another render.
        if (static_cast<int>(pos) >= n) v.active = false;
    }
}

} // namespace farm
