// Mixing, levelling and fading while a clip is being built.
#include "platform/audio/ClipBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace farm {

// Holds a fixed-length buffer that starts silent, adds sounds into it, adjusts the result in place
// and finally moves it into a clip. The length is set here; mixIn() does not extend it. The
// adjusting steps affect one another: removing the mean or fading can change the peak that
// normalize() set, so their order matters.
ClipBuilder::ClipBuilder(double seconds) : samples_(static_cast<std::size_t>(framesFor(seconds)), 0.0f) {}

int ClipBuilder::framesFor(double seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds * AudioClip::kSampleRate)));
}

void ClipBuilder::mixIn(std::span<const float> sound, int atFrame, float gain, bool wrap) {
    const long n = static_cast<long>(samples_.size());
    long at = atFrame;
    std::size_t from = 0;
    if (wrap) {
        // Brings any start into [0, n), in two steps because % keeps the sign: with n = 1000, -100
        // becomes 900.
        at %= n;
        if (at < 0) at += n;
    } else if (at < 0) {
        // Without wrap, a negative start skips the part that falls before the buffer.
        from = static_cast<std::size_t>(-at);
        at = 0;
    }
    // Contiguous runs (at most one per pass over the buffer) so the inner loop stays simple enough
    // to vectorise; the music loop spends most of its build time here.
    while (from < sound.size() && at < n) {
        // With wrap, 250 frames placed at 900 in a 1000-frame buffer run as 100 to the end, then
        // 150 from frame 0.
        const std::size_t run = std::min(sound.size() - from, static_cast<std::size_t>(n - at));
        float* out = samples_.data() + at;
        const float* in = sound.data() + from;
        for (std::size_t i = 0; i < run; ++i) out[i] += in[i] * gain;
        from += run;
        if (!wrap) break;
        at = 0;
    }
}

void ClipBuilder::removeDc() {
    if (samples_.empty()) return;
    double sum = 0;
    for (float s : samples_) sum += s;
    const float mean = static_cast<float>(sum / static_cast<double>(samples_.size()));
    for (float& s : samples_) s -= mean;
}

void ClipBuilder::normalize(float peak) {
    float largest = 0;
    for (float s : samples_) largest = std::max(largest, std::fabs(s));
    if (largest <= 0) return;
    const float scale = peak / largest;
    for (float& s : samples_) s *= scale;
}

void ClipBuilder::fadeIn(double seconds) {
    const int n = std::min(frames(), framesFor(seconds));
    for (int i = 0; i < n; ++i) samples_[static_cast<std::size_t>(i)] *= static_cast<float>(i) / n;
}

void ClipBuilder::fadeOut(double seconds) {
    const int n = std::min(frames(), framesFor(seconds));
    const int start = frames() - n;
    for (int i = 0; i < n; ++i) {
        // Four frames are scaled by 0.75, 0.5, 0.25 and 0, so the last sample is exactly zero.
        samples_[static_cast<std::size_t>(start + i)] *= static_cast<float>(n - 1 - i) / n;
    }
}

AudioClip ClipBuilder::build(std::string name) {
    return AudioClip(std::move(name), std::exchange(samples_, {}));
}

} // namespace farm
