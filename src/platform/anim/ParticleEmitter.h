// Particle effects: bursts and streams of small pictures with velocity, gravity, fade and growth.
#pragma once

#include "platform/render/Renderable.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace farm {

// What an emitter emits. Lengths, speeds and gravity are in the emitter node's local units, like
// the rest of the scene: world units in the world, and under a screen canvas the units of the
// node's parent chain (an effect under an interface element scaled 100 moves in reference units
// as it would in world units). Angles are degrees, 0 to the right, 90 up. Ranges draw uniformly.
struct ParticleSettings {
    std::string picture; // a picture id; empty draws squares of the particle's colour
    Vec2 size{0, 0};     // picture units (100 make one unit); 0: the picture's native size
    int burstCount = 0;  // emitted at once by play()
    float rate = 0;      // per second while emitting
    float duration = 0;  // seconds of emission at `rate` after play(); 0: until stop()
    float lifetimeMin = 1, lifetimeMax = 1;
    float angleMin = 0, angleMax = 360;
    float speedMin = 0, speedMax = 0;
    Vec2 spawnHalfExtent{0, 0};         // particles start anywhere in this box around the emitter
    Vec2 gravity{0, 0};                 // units per second squared; {0, -9.8} falls
    float startAlpha = 1, endAlpha = 1; // over each particle's life, linear
    float startScale = 1, endScale = 1;
    Color tint = Color::white();
    std::vector<Color> colors; // when given, each particle takes one at random (times tint)
    int maxParticles = 256;    // emission beyond this many alive is dropped
    // Where particles live once emitted: in the world (they stay where they were emitted while
    // the emitter moves on, a trail) or in the emitter's frame (they travel with it, a glow).
    bool followEmitter = false;

    // Throws std::invalid_argument naming the first bad field.
    void validate() const;
};

// A Renderable that emits, moves and draws particles. Created with a template's settings, it
// plays when it starts (unless playOnStart is off): a burst of burstCount, then `rate` per second
// for `duration`. Particles move with their start velocity and the gravity, fade and scale over
// their lifetime, and are drawn oldest first with the emitter's layer and order, each an item of
// the draw list. As for tweens and clips, the frame in which a particle is emitted (or play() is
// called) does not count towards its age or the rate: that time passed before it existed. The
// random draws come from the emitter's own generator, seeded with its node id
// or setSeed, and use no library distribution, so the same seed gives the same particles on every
// platform. With destroyWhenDone the node is destroyed once emission has ended and the last
// particle has died (a one-shot effect cleans up after itself).
class ParticleEmitter : public Renderable {
public:
    struct Particle {
        Vec2 position; // in the draw space, or relative to the emitter when followEmitter
        Vec2 velocity; // the same space per second
        float age = 0;
        float lifetime = 1;
        Color color = Color::white();
        std::int64_t bornFrame = 0; // not moved in the frame it was emitted
    };

    ParticleEmitter() = default;
    explicit ParticleEmitter(ParticleSettings s, int drawOrder = 0);

    ParticleSettings settings;
    bool playOnStart = true;
    bool destroyWhenDone = false;

    // Restarts emission: the burst now, then the rate for the duration. Particles already alive
    // live on.
    void play();
    // Ends emission; the particles alive live out their lives unless `clear`.
    void stop(bool clear = false);
    // Emits n particles now, whether playing or not.
    void burst(int n);

    bool emitting() const { return emitting_; }
    std::size_t alive() const { return particles_.size(); }
    // play() or burst() was called, emission has ended and no particle is left.
    bool done() const { return played_ && !emitting_ && particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    void setSeed(std::uint32_t seed) { random_.seed(seed); }

    void awake() override;
    void start() override;
    void update(float dt) override;
    void collect(DrawCollector& out) override;

private:
    float unit();                      // [0, 1)
    float between(float lo, float hi); // [lo, hi]
    void emitOne();
    Vec2 baseSize() const;

    std::mt19937 random_;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool played_ = false;
    double emitTime_ = 0;
    double owed_ = 0; // particles due from the rate but not yet whole
    std::int64_t playFrame_ = -1;
};

} // namespace farm
