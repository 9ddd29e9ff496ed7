// Particle emitters: counts, expiry, gravity, repeatable randomness, draw order and spaces.
#include "AnimWorld.h"

#include "assets/ParticlePresets.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/render/Canvas.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/Sprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace farm;
using farm::test::AnimWorld;

namespace {

// Equal lifetime bounds take the randomness out of expiry. Everything else keeps its default, and
// the tests below count on those defaults adding no motion and no steady emission of their own.
ParticleSettings still(int burst, float lifetime) {
    ParticleSettings s;
    s.picture = "emoji:✨";
    s.burstCount = burst;
    s.lifetimeMin = s.lifetimeMax = lifetime;
    return s;
}

// Builds the list for the whole scene, so the item counts in the tests include the sprites as well
// as the particles.
DrawList drawn(AnimWorld& w, const Camera& cam) {
    DrawList d;
    DrawListBuilder::build(w.scene, &cam, d);
    return d;
}

} // namespace

TEST(ParticleEmitter, PlayBurstsItsCountAndTheRateAddsUpOverTheDuration) {
    AnimWorld w;
    Node& n = w.scene.create("fx");
    ParticleSettings s = still(12, 10);
    s.rate = 10;
    s.duration = 1;
    auto& e = n.add<ParticleEmitter>(s);
    // This frame gives the burst alone: its 0.25 s does not count towards the rate or the
    // duration.
    w.frame(0.25f); // starts and plays: the burst
    EXPECT_EQ(e.alive(), 12u);
    w.frames(4, 0.25f); // 2.5 per frame for one second: 2, 3, 2, 3
    EXPECT_EQ(e.alive(), 22u);
    EXPECT_FALSE(e.emitting());
    // The duration is over, so the rate adds nothing more, and with a lifetime of 10 s nothing has
    // expired either.
    w.frames(4, 0.25f);
    EXPECT_EQ(e.alive(), 22u);
    // A burst asked for by hand still works after the emitter has stopped emitting.
    e.burst(5);
    EXPECT_EQ(e.alive(), 27u);
    // The limit is read from the live settings and covers all living particles: 27 + 10 would be
    // 37, so only 3 of the 10 are added.
    e.settings.maxParticles = 30;
    e.burst(10);
    EXPECT_EQ(e.alive(), 30u);
}

TEST(ParticleEmitter, ParticlesExpireAfterTheirLifetimeAndADoneEffectRemovesItsNode) {
    AnimWorld w;
    Node& n = w.scene.create("pick");
    auto& e = n.add<ParticleEmitter>(still(8, 0.5f));
    e.destroyWhenDone = true;
    w.frame(); // plays
    // 28 frames are 0.467 s, just inside the 0.5 s lifetime; the 3 frames further down bring it to
    // 0.517 s, just past it.
    w.frames(28);
    EXPECT_EQ(e.alive(), 8u);
    EXPECT_NE(w.scene.find("pick"), nullptr);
    // The effect destroys its node during these frames, so neither n nor e may be used afterwards.
    w.frames(3);
    EXPECT_EQ(w.scene.find("pick"), nullptr);

    // The same ending without destroyWhenDone: the emitter reports that it is done, but its node
    // stays.
    Node& keep = w.scene.create("keep");
    auto& k = keep.add<ParticleEmitter>(still(3, 0.2f));
    w.frames(20);
    EXPECT_EQ(k.alive(), 0u);
    EXPECT_TRUE(k.done());
    EXPECT_NE(w.scene.find("keep"), nullptr);
}

TEST(ParticleEmitter, GravityPullsAlongItsDirectionInTheEmittersScale) {
    struct Case {
        Vec2 gravity;
        float scale;
    };
    for (const Case c : {Case{{0, -10}, 1}, Case{{4, 0}, 1}, Case{{0, -10}, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << c.gravity.x << "," << c.gravity.y << " x" << c.scale);
        AnimWorld w;
        Node& n = w.scene.create("fx");
        n.setLocalPosition({1, 2, 0});
        n.setLocalScale({c.scale, c.scale, 1});
        ParticleSettings s = still(5, 10);
        s.gravity = c.gravity;
        auto& e = n.add<ParticleEmitter>(s);
        // Emits the particles without moving them, so only the two steps that follow count as
        // falling time.
        w.frame(0.5f);
        w.frames(2, 0.5f); // one second of fall
        for (const auto& p : e.particles()) {
            // Semi-implicit steps of 0.5 s: v = g/2, g; p = g/4 + g/2.
            EXPECT_NEAR(p.position.x, 1 + c.gravity.x * c.scale * 0.75f, 1e-4);
            // With gravity -10 at scale 1 the speeds are -5 and then -10, the steps -2.5 and -5,
            // and y ends at 2 - 7.5 = -5.5. At scale 0.5 the fall is halved to 3.75.
            EXPECT_NEAR(p.position.y, 2 + c.gravity.y * c.scale * 0.75f, 1e-4);
        }
    }
}

TEST(ParticleEmitter, TheSameSeedGivesTheSameParticles) {
    // Each run builds a new world, so the node gets the same id every time, which the unseeded
    // comparison depends on. In this helper a seed of 0 means that setSeed is not called. The seed
    // is set before the first frame because that frame already emits.
    auto run = [](std::uint32_t seed) {
        AnimWorld w;
        Node& n = w.scene.create("fx");
        auto& e = n.add<ParticleEmitter>(ParticlePresets::harvestSparkles());
        if (seed) e.setSeed(seed);
        w.frames(12);
        std::vector<float> out;
        for (const auto& p : e.particles()) {
            out.insert(out.end(), {p.position.x, p.position.y, p.velocity.x, p.velocity.y, p.lifetime});
        }
        return out;
    };
    const auto a = run(11);
    // 14 particles with five numbers each. The count also shows that none has expired after 12
    // frames, or 0.2 s.
    EXPECT_EQ(a.size(), 14u * 5);
    EXPECT_EQ(a, run(11));
    EXPECT_NE(a, run(12));
    // Unseeded, the node id seeds it: the same scene built twice emits the same.
    EXPECT_EQ(run(0), run(0));
}

TEST(ParticleEmitter, SpreadStaysInsideTheAngleAndSpeedRanges) {
    AnimWorld w;
    Node& n = w.scene.create("fx");
    ParticleSettings s = still(200, 10);
    s.angleMin = 30;
    s.angleMax = 60;
    s.speedMin = 1;
    s.speedMax = 2;
    // Raised well above the burst of 200 so that the limit cannot cut the sample short.
    s.maxParticles = 500;
    auto& e = n.add<ParticleEmitter>(s);
    w.frame();
    // Each starts beyond the far end of the range, so the first particle replaces both. If nothing
    // were emitted, the two checks on filling the range would fail.
    float minAngle = 90, maxAngle = 0;
    for (const auto& p : e.particles()) {
        // After a single frame the velocity is still the one given at launch.
        const float speed = p.velocity.length();
        EXPECT_GE(speed, 1 - 1e-5f);
        EXPECT_LE(speed, 2 + 1e-5f);
        const float angle = std::atan2(p.velocity.y, p.velocity.x) * 180 / 3.14159265f;
        minAngle = std::min(minAngle, angle);
        maxAngle = std::max(maxAngle, angle);
    }
    EXPECT_GE(minAngle, 30 - 1e-3f);
    EXPECT_LE(maxAngle, 60 + 1e-3f);
    // If the angles are spread evenly, the chance that all 200 miss the lowest 3 of the 30 degrees
    // is 0.9 to the power 200, below one in a billion. The seed comes from the node id, so the
    // outcome is also the same on every run.
    EXPECT_LT(minAngle, 33.f); // and fills it
    EXPECT_GT(maxAngle, 57.f);
}

TEST(ParticleEmitter, DrawsOneItemPerParticleOldestFirstAtItsOrderWithFade) {
    AnimWorld w;
    Camera& cam = w.addCamera(); // 100 reference units per world unit, origin at the centre
    Node& below = w.scene.create("below");
    below.add<Sprite>("emoji:🌱", 0);
    Node& above = w.scene.create("above");
    above.add<Sprite>("emoji:🏠", 10);
    Node& fx = w.scene.create("fx");
    ParticleSettings s = still(2, 1);
    s.size = {20, 20};
    s.startAlpha = 1;
    s.endAlpha = 0;
    s.startScale = 1;
    s.endScale = 3;
    s.speedMin = s.speedMax = 1;
    s.angleMin = s.angleMax = 0; // to the right, 1 unit per second
    s.tint = {1, 0.5f, 1, 1};
    // Order 5 lies between the two sprites at 0 and 10, so the particles have to appear as items 1
    // to 3.
    auto& e = fx.add<ParticleEmitter>(s, 5);
    w.frame(0.25f); // emitted, not yet moved
    w.frame(0.25f);
    e.burst(1); // younger, drawn last
    w.frame(0.25f);
    auto d = drawn(w, cam);
    ASSERT_EQ(d.items.size(), 5u);
    EXPECT_EQ(d.items[0].picture, "emoji:🌱");
    EXPECT_EQ(d.items[4].picture, "emoji:🏠");
    const DrawItem& old = d.items[1];
    const DrawItem& young = d.items[3];
    EXPECT_EQ(old.picture, "emoji:✨");
    // The old ones: half their life, 0.5 units right, half faded, twice the size.
    EXPECT_NEAR(old.tint.a, 0.5f, 1e-5);
    EXPECT_NEAR(old.tint.g, 0.5f, 1e-6);
    // Halfway from scale 1 to 3 is 2, and 2 x 20 is 40.
    EXPECT_NEAR(old.rect.w, 40, 1e-3);
    EXPECT_NEAR(old.rect.x + old.rect.w / 2, 640 + 50, 1e-3);
    EXPECT_NEAR(old.rect.y + old.rect.h / 2, 360, 1e-3);
    // The young one has lived 0.25 s of its 1 s: alpha is 1 - 0.25, and it has moved 0.25 units,
    // or 25 reference units.
    EXPECT_NEAR(young.tint.a, 0.75f, 1e-5);
    EXPECT_NEAR(young.rect.x + young.rect.w / 2, 640 + 25, 1e-3);
    // An empty picture draws coloured squares.
    e.settings.picture.clear();
    // The picture is looked up while drawing, so particles already alive change too. Assigning d
    // replaces its items, so old and young must not be used from here on.
    d = drawn(w, cam);
    EXPECT_EQ(d.items[1].kind, DrawItem::Kind::Solid);
}

TEST(ParticleEmitter, TrailsStayBehindAMovingEmitterAndAGlowTravelsWithIt) {
    for (bool follow : {false, true}) {
        SCOPED_TRACE(follow ? "follow" : "trail");
        AnimWorld w;
        Camera& cam = w.addCamera();
        Node& fx = w.scene.create("fx");
        ParticleSettings s = still(1, 10);
        s.size = {10, 10};
        s.followEmitter = follow;
        fx.add<ParticleEmitter>(s);
        w.frame();
        // Moved after the emission and drawn with no frame in between, so a following particle has
        // to take the emitter's position at drawing time. Two units right and one up are 200 and
        // 100 reference units from the centre at 640, 360.
        fx.setPosition({2, 1, 0});
        const auto d = drawn(w, cam);
        ASSERT_EQ(d.items.size(), 1u);
        EXPECT_NEAR(d.items[0].rect.x + 5, follow ? 840 : 640, 1e-3);
        EXPECT_NEAR(d.items[0].rect.y + 5, follow ? 460 : 360, 1e-3);
    }
}

TEST(ParticleEmitter, UnderAScreenCanvasPositionsAreReferenceUnits) {
    AnimWorld w;
    Camera& cam = w.addCamera();
    Node& canvas = Canvas::createScreen(w.scene, "HUD", 0);
    Node& hand = w.scene.create("banTay", &canvas);
    hand.setLocalPosition({100, -60, 0});
    hand.setLocalScale({100, 100, 100}); // as the tutorial places its hand under an element
    ParticleSettings s = still(1, 10);
    s.size = {10, 10};
    s.gravity = {0, 1};
    hand.add<ParticleEmitter>(s);
    w.frames(3, 0.5f); // emitted, then two steps
    const auto d = drawn(w, cam);
    ASSERT_EQ(d.items.size(), 1u);
    // The node's scale of 100 does not enlarge the picture, which stays 10 wide.
    EXPECT_NEAR(d.items[0].rect.w, 10, 1e-3);
    EXPECT_NEAR(d.items[0].rect.x + 5, 740, 1e-3);
    // The centre at 360 less 60 gives 300. Gravity 1 is multiplied by the node's scale of 100, and
    // two steps of 0.5 s cover 0.75 of that, so the particle ends at 375.
    EXPECT_NEAR(d.items[0].rect.y + 5, 300 + 100 * 0.75f, 1e-3);
}

TEST(ParticlePresets, OneShotEffectsEndByThemselvesAndTheGlowKeepsGoing) {
    struct Case {
        const char* name;
        ParticleSettings settings;
        bool endless;
    };
    const std::vector<Case> cases{
        {"harvest", ParticlePresets::harvestSparkles(), false},
        {"fertiliser", ParticlePresets::fertiliser(), false},
        {"water 1", ParticlePresets::water(1), false},
        {"water 2", ParticlePresets::water(2), false},
        {"feeding", ParticlePresets::feeding("emoji:🌽"), false},
        {"confetti", ParticlePresets::confetti(), false},
        {"hand glow", ParticlePresets::handPointerGlow(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NO_THROW(c.settings.validate());
        AnimWorld w;
        Node& n = w.scene.create("fx");
        auto& e = n.add<ParticleEmitter>(c.settings);
        e.destroyWhenDone = true;
        bool sawParticles = false;
        // Up to 6 s of game time, within which every one-shot preset has to finish and remove its
        // node.
        for (int i = 0; i < 60 * 6; ++i) {
            w.frame();
            // Looked up by name before e is used, because e is gone once the effect has removed
            // its node.
            if (!w.scene.find("fx")) break;
            sawParticles = sawParticles || e.alive() > 0;
        }
        // Without this, a preset that emitted nothing and simply vanished would pass as a finished
        // one-shot.
        EXPECT_TRUE(sawParticles);
        EXPECT_EQ(w.scene.find("fx") != nullptr, c.endless);
    }
}

TEST(ParticleSettings, BadValuesAreRefusedByField) {
    // Spoils one setting in a fresh default set and returns the refusal text. "(accepted)"
    // contains none of the field names, so a value that gets through fails the check.
    auto fieldOf = [](const std::function<void(ParticleSettings&)>& spoil) -> std::string {
        ParticleSettings s;
        spoil(s);
        try {
            s.validate();
        } catch (const std::invalid_argument& e) { return e.what(); }
        return "(accepted)";
    };
    EXPECT_NE(fieldOf([](auto& s) { s.burstCount = -1; }).find("burstCount"), std::string::npos);
    EXPECT_NE(fieldOf([](auto& s) { s.lifetimeMin = 0; }).find("lifetime"), std::string::npos);
    EXPECT_NE(fieldOf([](auto& s) { s.speedMax = -1; }).find("speed"), std::string::npos);
    // Each bound is acceptable as a number here; it is the reversed order, 90 down to 10, that has
    // to be refused.
    EXPECT_NE(fieldOf([](auto& s) { s.angleMin = 90, s.angleMax = 10; }).find("angle"), std::string::npos);
    EXPECT_NE(fieldOf([](auto& s) { s.maxParticles = 0; }).find("maxParticles"), std::string::npos);
    AnimWorld w;
    Node& n = w.scene.create("fx");
    auto& e = n.add<ParticleEmitter>();
    // burst() checks its own argument, apart from validate(), and does so even before the
    // emitter's first frame.
    EXPECT_THROW(e.burst(-2), std::invalid_argument);
}
