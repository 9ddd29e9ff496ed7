// Karplus-Strong string with all-pass fine tuning.
#include "platform/audio/PluckedString.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/NoiseGenerator.h"

#include <algorithm>
#include <cmath>

namespace farm {

PluckedString::PluckedString(double hz, float brightness, double decaySeconds, std::uint32_t seed) {
    const double period = AudioClip::kSampleRate / std::clamp(hz, 20.0, 5000.0);
    // The averaging filter in the loop delays by half a sample and the all-pass by `fraction`,
    // which is kept in [0.5, 1.5) where the all-pass approximation of a fractional delay is good.
    const auto whole = static_cast<std::size_t>(std::max(2.0, std::floor(period - 1.0)));
    const double fraction = period - 0.5 - static_cast<double>(whole);
    allpassCoefficient_ = static_cast<float>((1.0 - fraction) / (1.0 + fraction));
    loopGain_ =
        static_cast<float>(std::pow(0.001, period / (std::max(decaySeconds, 0.01) * AudioClip::kSampleRate)));

    line_.resize(whole);
    NoiseGenerator noise(seed);
    const float smoothing = 1.0f - std::clamp(brightness, 0.05f, 1.0f);
    float filtered = 0;
    double mean = 0;
    for (float& s : line_) {
        filtered = smoothing * filtered + (1.0f - smoothing) * noise.white();
        s = filtered;
        mean += s;
    }
    mean /= static_cast<double>(line_.size());
    float largest = 1e-6f;
    for (float& s : line_) {
        s -= static_cast<float>(mean);
        largest = std::max(largest, std::fabs(s));
    }
    for (float& s : line_) s /= largest;
}

std::vector<float> PluckedString::render(double seconds) {
    const int frames = std::max(1, static_cast<int>(seconds * AudioClip::kSampleRate));
    std::vector<float> out(static_cast<std::size_t>(frames));
    for (float& o : out) {
        const float y = line_[index_];
        const float averaged = 0.5f * (y + lastOut_) * loopGain_;
        lastOut_ = y;
        const float tuned = allpassCoefficient_ * (averaged - allpassOut_) + allpassIn_;
        allpassIn_ = averaged;
        allpassOut_ = tuned;
        line_[index_] = tuned;
        index_ = index_ + 1 == line_.size() ? 0 : index_ + 1;
        o = y;
    }
    // A pick takes a moment to leave the string; without this every note starts with a click.
    for (long i = 0; rendered_ + i < kAttackFrames && i < frames; ++i) {
        out[static_cast<std::size_t>(i)] *= static_cast<float>(rendered_ + i) / kAttackFrames;
    }
    rendered_ += frames;
    const int fade = std::min(frames, AudioClip::kSampleRate / 200);
    for (int i = 0; i < fade; ++i)
        out[static_cast<std::size_t>(frames - 1 - i)] *= static_cast<float>(i) / fade;
    return out;
}

} // namespace farm
