// Construction and validation of in-memory clips.
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

namespace farm {

// Samples are checked before they are stored, and the error gives the index of the first NaN or
// infinity.
AudioClip::AudioClip(std::string name, std::vector<float> samples) : name_(std::move(name)) {
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (!std::isfinite(samples[i])) {
            throw std::invalid_argument("AudioClip '" + name_ + "': sample " + std::to_string(i) +
                                        " is not a finite number");
        }
    }
    // An empty clip leaves samples_ null, which samples() turns into an empty span.
    if (!samples.empty()) samples_ = std::make_shared<const std::vector<float>>(std::move(samples));
}

std::span<const float> AudioClip::samples() const {
    if (!samples_) return {};
    // The span owns nothing and is valid only while the shared samples live.
    return {samples_->data(), samples_->size()};
}

} // namespace farm
