// Particle emission, motion, expiry and drawing.
#include "platform/anim/ParticleEmitter.h"

#include "platform/render/PictureLibrary.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace farm {

namespace {

void require(bool ok, const char* field, const std::string& why) {
    if (!ok) throw std::invalid_argument(std::string("ParticleSettings.") + field + ": " + why);
}

// The side a square particle has when neither a picture nor a size gives one (picture units).
constexpr float kSquareSize = 10.f;

} // namespace

// Stops at the first bad field. The range checks state what must hold, so a NaN in them fails as
// well.
void ParticleSettings::validate() const {
    require(burstCount >= 0, "burstCount", "must be 0 or more, got " + std::to_string(burstCount));
    require(rate >= 0 && std::isfinite(rate), "rate",
            "must be 0 or more per second, got " + std::to_string(rate));
    // Zero and negative durations both pass, and update treats either as no time limit.
    require(std::isfinite(duration), "duration", "must be finite");
    require(lifetimeMin > 0 && lifetimeMin <= lifetimeMax && std::isfinite(lifetimeMax), "lifetimeMin",
            "the lifetime range must be above 0 and ascending, got " + std::to_string(lifetimeMin) + ".." +
                std::to_string(lifetimeMax));
    require(angleMin <= angleMax, "angleMin", "the angle range must ascend");
    require(speedMin >= 0 && speedMin <= speedMax && std::isfinite(speedMax), "speedMin",
            "the speed range must be 0 or more and ascending, got " + std::to_string(speedMin) + ".." +
                std::to_string(speedMax));
    require(size.x >= 0 && size.y >= 0, "size", "must not be negative");
    require(maxParticles > 0, "maxParticles", "must be above 0, got " + std::to_string(maxParticles));
}

ParticleEmitter::ParticleEmitter(ParticleSettings s, int drawOrder) : settings(std::move(s)) {
    order = drawOrder;
}

// Seeding here replaces a seed given through setSeed before awake ran.
void ParticleEmitter::awake() {
    // Distinct emitters draw differently, the same scene built twice draws the same.
    random_.seed(static_cast<std::uint32_t>(node().id() * 2654435761u + 17u));
}

void ParticleEmitter::start() {
    if (playOnStart) play();
}

float ParticleEmitter::unit() {
    // 24 high bits of one draw: exact in a float, identical on every standard library.
    return static_cast<float>(random_() >> 8) * (1.f / 16777216.f);
}

float ParticleEmitter::between(float lo, float hi) {
    return lo == hi ? lo : lo + (hi - lo) * unit();
}

void ParticleEmitter::play() {
    // Checked before any state changes, so bad settings throw and leave the emitter as it was.
    settings.validate();
    played_ = true;
    emitting_ = true;
    emitTime_ = 0;
    // Drops the fraction left from an earlier run, so a restart does not emit its first particle
    // early.
    owed_ = 0;
    playFrame_ = scene().clock().frameCount();
    burst(settings.burstCount);
    // With no rate, update would have nothing to emit, and without a duration emitting_ would stay
    // set and done() could never become true.
    if (settings.rate <= 0) emitting_ = false; // the burst was all of it
}

void ParticleEmitter::stop(bool clear) {
    emitting_ = false;
    owed_ = 0;
    if (clear) particles_.clear();
}

void ParticleEmitter::burst(int n) {
    if (n < 0)
        throw std::invalid_argument("ParticleEmitter::burst: count must be 0 or more, got " +
                                    std::to_string(n));
    settings.validate();
    // Marks the emitter as used even without play(), so done() can turn true once these particles
    // die, and destroyWhenDone then removes the node.
    played_ = true;
    for (int i = 0; i < n; ++i) emitOne();
}

void ParticleEmitter::emitOne() {
    // A full emitter returns before touching the generator, so a dropped particle uses up no
    // random draws.
    if (particles_.size() >= static_cast<std::size_t>(settings.maxParticles)) return;
    const ParticleSettings& s = settings;
    // Always the same draws in the same order, whatever the ranges, so one setting changed does
    // not shift every later particle.
    const float life = between(s.lifetimeMin, s.lifetimeMax);
    const float angle = between(s.angleMin, s.angleMax) * (std::numbers::pi_v<float> / 180.f);
    const float speed = between(s.speedMin, s.speedMax);
    // Maps [0, 1) to [-1, 1), so the box reaches the half extent on both sides of the emitter.
    const float ox = (unit() * 2 - 1) * s.spawnHalfExtent.x;
    const float oy = (unit() * 2 - 1) * s.spawnHalfExtent.y;
    const float pick = unit();
    Particle p;
    p.bornFrame = scene().clock().frameCount();
    p.lifetime = life;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.position = {ox, oy};
    if (!s.colors.empty()) {
        // With three colours, a pick of 0.5 gives 1.5 and so index 1. The min caps the index at
        // the last colour.
        const auto i = std::min(s.colors.size() - 1, static_cast<std::size_t>(pick * s.colors.size()));
        p.color = s.colors[i];
    }
    if (!s.followEmitter) {
        // Into the draw space now: from here on the particle no longer cares where the emitter goes.
        const Vec3 at = node().position(), k = node().lossyScale();
        p.position = {at.x + ox * k.x, at.y + oy * k.y};
        p.velocity = {p.velocity.x * k.x, p.velocity.y * k.y};
    }
    particles_.push_back(p);
}

// Moves and expires the living particles first, then emits new ones, then checks whether the
// emitter is finished.
void ParticleEmitter::update(float dt) {
    // Particles that do not follow the emitter are kept in draw space, so gravity must be scaled
    // to match. Followers stay in local units and are scaled when drawn.
    const Vec3 k = settings.followEmitter ? Vec3{1, 1, 1} : node().lossyScale();
    const Vec2 g{settings.gravity.x * k.x, settings.gravity.y * k.y};
    const std::int64_t frame = scene().clock().frameCount();
    for (auto& p : particles_) {
        if (p.bornFrame == frame) continue;
        p.age += dt;
        // Velocity changes before position, so the new speed already counts this frame: from rest,
        // with gravity -10 and dt 0.1, the speed becomes -1 and the particle moves -0.1.
        p.velocity = p.velocity + g * dt;
        p.position = p.position + p.velocity * dt;
    }
    // Keeps the order of the survivors, which the oldest-first drawing depends on.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_ && playFrame_ != frame) {
        double span = dt;
        // Only the part of the frame inside the duration earns particles: with duration 1, 0.75 s
        // already spent and a frame of 0.5 s, the span is 0.25 s.
        if (settings.duration > 0) span = std::min<double>(dt, std::max(0.0, settings.duration - emitTime_));
        emitTime_ += dt;
        owed_ += settings.rate * span;
        // Whole particles are emitted and the fraction carries over: rate 10 at dt 0.25 owes 2.5,
        // so two come now and three in the next frame. The debt falls even when emitOne drops a
        // particle at the limit, so no backlog builds up.
        while (owed_ >= 1) {
            owed_ -= 1;
            emitOne();
        }
        if (settings.duration > 0 && emitTime_ >= settings.duration) emitting_ = false;
    }
    // Kept last, so nothing here uses the emitter after its node is given up for destruction.
    if (destroyWhenDone && done()) scene().destroy(node());
}

Vec2 ParticleEmitter::baseSize() const {
    // Both sides must be set; a size with one side at 0 counts as not given.
    if (settings.size.x > 0 && settings.size.y > 0) return settings.size;
    if (settings.picture.empty()) return {kSquareSize, kSquareSize};
    return PictureLibrary::instance().nativeSize(settings.picture);
}

void ParticleEmitter::collect(DrawCollector& out) {
    if (particles_.empty()) return;
    const Vec2 base = baseSize();
    if (base.x <= 0 || base.y <= 0) return; // a picture that names nothing
    const Vec3 at = node().position(), k = node().lossyScale();
    const float unitsPer = 1.f / PictureLibrary::kUnitsPerWorldUnit;
    const ParticleSettings& s = settings;
    for (const auto& p : particles_) {
        // At age 0.5 of a lifetime of 2, f is 0.25, so a fade from 1 to 0 stands at 0.75.
        const float f = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        const float alpha = s.startAlpha + (s.endAlpha - s.startAlpha) * f;
        if (alpha <= 0) continue;
        const float grow = s.startScale + (s.endScale - s.startScale) * f;
        // The size uses the emitter's present scale even for particles that do not follow it. The
        // absolute value keeps a mirrored node, with negative scale, from giving a negative width
        // or height.
        const float w = std::abs(base.x * unitsPer * k.x * grow),
                    h = std::abs(base.y * unitsPer * k.y * grow);
        // A follower's offset is scaled and added to where the emitter is now; other particles
        // already hold their place in draw space.
        const Vec2 c =
            s.followEmitter ? Vec2{at.x + p.position.x * k.x, at.y + p.position.y * k.y} : p.position;
        DrawItem item;
        item.kind = s.picture.empty() ? DrawItem::Kind::Solid : DrawItem::Kind::Picture;
        item.picture = s.picture;
        item.tint = s.tint * p.color;
        // The fade multiplies the alpha that tint and particle colour already have, so a
        // half-transparent tint stays in proportion.
        item.tint.a *= alpha;
        item.rect = out.toScreen({c.x - w * 0.5f, c.y - h * 0.5f, w, h});
        out.add(std::move(item));
    }
}

} // namespace farm
