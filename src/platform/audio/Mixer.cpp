// Summing the sources, master volume and soft clipping.
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace farm {

// Keeps a list of named sources and, for each block, sums them into one buffer, ramps the master
// volume over the sum and bends loud peaks. Control calls leave their values in the sources or in
// masterTarget_, and mix() picks them up on its next run. The 16-bit mix() is a wrapper that
// renders through the float one in chunks, so both share the same ramp state.
Mixer::Mixer() : Mixer(std::vector<std::string>{kMusic, kAmbient, kEffects}) {}

Mixer::Mixer(const std::vector<std::string>& sourceNames) {
    for (const std::string& name : sourceNames) addSource(name);
}

AudioSource& Mixer::addSource(const std::string& name, int maxVoices) {
    if (name.empty()) throw std::invalid_argument("Mixer: a source needs a name");
    if (findSource(name))
        throw std::invalid_argument("Mixer: there is already a source named '" + name + "'");
    // Built before the lock is taken, so allocating the voices does not hold up mix(), and a bad
    // voice limit throws with the list unchanged.
    auto created = std::make_unique<AudioSource>(name, maxVoices);
    AudioSource& ref = *created;
    std::lock_guard lock(sourcesMutex_);
    // The vector may move its pointers as it grows, but the source itself stays put on the heap,
    // so `ref` and earlier references remain valid.
    sources_.push_back(std::move(created));
    return ref;
}

// Only the main thread changes the list, so reading it here without the lock is safe.
AudioSource* Mixer::findSource(std::string_view name) {
    for (const auto& s : sources_) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

AudioSource& Mixer::source(std::string_view name) {
    if (AudioSource* s = findSource(name)) return *s;
    std::string known;
    for (const auto& s : sources_) known += (known.empty() ? "" : ", ") + s->name();
    throw std::out_of_range("Mixer: no source named '" + std::string(name) +
                            "' (have: " + (known.empty() ? "none" : known) + ")");
}

std::vector<std::string> Mixer::sourceNames() const {
    std::vector<std::string> names;
    names.reserve(sources_.size());
    for (const auto& s : sources_) names.push_back(s->name());
    return names;
}

void Mixer::setMasterVolume(float volume) {
    if (std::isnan(volume)) throw std::invalid_argument("Mixer: master volume must be a number");
    // Relaxed ordering is enough because the volume is a lone value: no other data is published
    // along with it.
    masterTarget_.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

float Mixer::softClip(float x) {
    const float magnitude = std::fabs(x);
    if (magnitude <= kSoftClipKnee) return x;
    // tanh has slope 1 at 0, so the shoulder joins the straight part without a kink.
    const float headroom = 1.0f - kSoftClipKnee;
    // An input of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.95, and 2.0 comes out just under 1. The
    // min() below guards against rounding past 1.
    const float shaped = kSoftClipKnee + headroom * std::tanh((magnitude - kSoftClipKnee) / headroom);
    return std::copysign(std::min(shaped, 1.0f), x);
}

void Mixer::mix(float* stereoOut, int frames) {
    if (!stereoOut || frames <= 0) return;
    // Sources add into the buffer instead of overwriting it, so it has to start at zero.
    std::fill(stereoOut, stereoOut + 2 * static_cast<std::ptrdiff_t>(frames), 0.0f);
    {
        std::lock_guard lock(sourcesMutex_);
        for (const auto& s : sources_) s->render(stereoOut, frames);
    }
    const float target = masterTarget_.load(std::memory_order_relaxed);
    const float step = 1.0f / AudioSource::kRampFrames;
    for (int k = 0; k < frames; ++k) {
        if (masterApplied_ < target) {
            masterApplied_ = std::min(target, masterApplied_ + step);
        } else if (masterApplied_ > target) {
            masterApplied_ = std::max(target, masterApplied_ - step);
        }
        // Clipping comes after the sum and the master volume, so turning the master down also
        // takes a loud mix out of the bent range.
        stereoOut[2 * k] = softClip(stereoOut[2 * k] * masterApplied_);
        stereoOut[2 * k + 1] = softClip(stereoOut[2 * k + 1] * masterApplied_);
    }
}

void Mixer::mix(std::int16_t* stereoOut, int frames) {
    if (!stereoOut || frames <= 0) return;
    constexpr int kChunk = 256; // a stack buffer: the audio thread must not allocate
    float buffer[2 * kChunk];
    for (int done = 0; done < frames; done += kChunk) {
        const int n = std::min(kChunk, frames - done);
        // Each chunk is a complete mix() call that takes and releases sourcesMutex_, and
        // masterApplied_ carries the ramp from one chunk to the next.
        mix(buffer, n);
        for (int i = 0; i < 2 * n; ++i) {
            // softClip() has already limited the value to [-1, 1], so the result lies within
            // -32767 to 32767 and the cast cannot overflow.
            stereoOut[2 * done + i] = static_cast<std::int16_t>(std::lrint(buffer[i] * 32767.0f));
        }
    }
}

void Mixer::setParameter(const std::string& name, float value) {
    if (name.empty()) throw std::invalid_argument("Mixer: a parameter needs a name");
    if (std::isnan(value)) throw std::invalid_argument("Mixer: parameter '" + name + "' must be a number");
    parameters_.insert_or_assign(name, value);
}

float Mixer::parameter(std::string_view name, float fallback) const {
    // The map's transparent comparator (std::less<>) lets a string_view be looked up without
    // building a std::string.
    auto it = parameters_.find(name);
    return it == parameters_.end() ? fallback : it->second;
}

bool Mixer::hasParameter(std::string_view name) const {
    return parameters_.find(name) != parameters_.end();
}

} // namespace farm
