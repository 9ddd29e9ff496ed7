// A tiny seeded random source, so every synthesised clip comes out identical on every run.
#pragma once

#include <cstdint>

namespace farm {

// The sound bank needs noise (breath, hiss, hats, clunks) and small random choices (sparkle timing),
// and it must produce the same samples every start-up on every platform. Standard library
// distributions are allowed to differ between implementations, so this is a plain xorshift32 with its
// own float mapping.
class NoiseGenerator {
public:
    explicit NoiseGenerator(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

    std::uint32_t nextBits() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1).
    float unit() { return static_cast<float>(nextBits() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [-1, 1): white noise.
    float white() { return unit() * 2.0f - 1.0f; }
    float between(float lo, float hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint32_t state_;
};

} // namespace farm
