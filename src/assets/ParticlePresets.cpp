// The numbers of the ready-made particle effects.
#include "assets/ParticlePresets.h"

namespace farm {

ParticleSettings ParticlePresets::harvestSparkles(std::string picture) {
    ParticleSettings s;
    s.picture = std::move(picture);
    s.size = {28, 28};
    s.burstCount = 14;
    s.lifetimeMin = 0.5f;
    s.lifetimeMax = 0.9f;
    // Angles are degrees with 90 straight up, so this is a fan of 50 to either side.
    s.angleMin = 40;
    s.angleMax = 140;
    s.speedMin = 1.5f;
    s.speedMax = 3.f;
    s.spawnHalfExtent = {0.2f, 0.1f};
    // A sparkle sent straight up at 1.5 peaks after 1.5 / 4 = 0.375 s and falls before it fades;
    // one at 3 peaks at 0.75 s, so a short-lived one vanishes still rising.
    s.gravity = {0, -4.f};
    s.endAlpha = 0;
    s.startScale = 0.6f;
    s.endScale = 1.1f;
    return s;
}

ParticleSettings ParticlePresets::fertiliser() {
    ParticleSettings s;
    s.size = {7, 7};
    s.burstCount = 6;
    // The stream adds about 30 * 1 s = 30 granules to the burst of 6, and the last are gone by 1 +
    // 0.8 = 1.8 s.
    s.rate = 30;
    s.duration = 1.f;
    s.lifetimeMin = 0.6f;
    s.lifetimeMax = 0.8f;
    s.angleMin = 250;
    s.angleMax = 290;
    s.speedMin = 0.5f;
    s.speedMax = 1.f;
    s.spawnHalfExtent = {0.45f, 0.05f};
    s.gravity = {0, -2.5f};
    s.endAlpha = 0.2f;
    s.colors = {Color::rgb(120, 80, 40), Color::rgb(150, 105, 55), Color::rgb(95, 60, 30),
                Color::rgb(120, 200, 80)};
    return s;
}

ParticleSettings ParticlePresets::water(int kind) {
    ParticleSettings s;
    s.picture = "emoji:💧";
    s.size = {20, 20};
    s.burstCount = 4;
    // Any kind other than 1 gets the heavier shower: about 4 + 32 * 1.2 = 42 drops, against 4 + 18
    // * 0.8 = 18.
    s.rate = kind == 1 ? 18.f : 32.f;
    s.duration = kind == 1 ? 0.8f : 1.2f;
    s.lifetimeMin = 0.45f;
    s.lifetimeMax = 0.6f;
    s.angleMin = 255;
    s.angleMax = 285;
    s.speedMin = 1.f;
    s.speedMax = 1.6f;
    s.spawnHalfExtent = {0.4f, 0.05f};
    s.gravity = {0, -6.f};
    s.endAlpha = 0.3f;
    s.endScale = 0.7f;
    return s;
}

ParticleSettings ParticlePresets::feeding(std::string picture) {
    ParticleSettings s;
    s.picture = std::move(picture);
    s.size = {26, 26};
    s.burstCount = 3;
    s.rate = 6;
    s.duration = 0.8f;
    s.lifetimeMin = 0.6f;
    s.lifetimeMax = 0.7f;
    s.angleMin = 80;
    s.angleMax = 100;
    s.speedMin = 0.8f;
    s.speedMax = 1.2f;
    s.spawnHalfExtent = {0.15f, 0};
    // Strong enough to turn the small upward toss: at speed 1 an icon peaks after 0.2 s and ends
    // its 0.6 s or more below where it began.
    s.gravity = {0, -5.f};
    s.endAlpha = 0;
    s.endScale = 0.6f;
    return s;
}

ParticleSettings ParticlePresets::confetti() {
    ParticleSettings s;
    s.size = {9, 14};
    s.burstCount = 60;
    // In total 60 + 40 * 2.5 = 160 squares, which stays under maxParticles; raise that cap too if
    // burst, rate or duration grow.
    s.rate = 40;
    s.duration = 2.5f;
    s.lifetimeMin = 2.f;
    s.lifetimeMax = 2.5f;
    s.angleMin = 60;
    s.angleMax = 120;
    s.speedMin = 3.f;
    s.speedMax = 6.f;
    s.spawnHalfExtent = {5.f, 0};
    s.gravity = {0, -3.f};
    s.startAlpha = 1;
    s.endAlpha = 0.4f;
    s.colors = {Color::rgb(240, 80, 80), Color::rgb(250, 200, 60), Color::rgb(90, 190, 110),
                Color::rgb(80, 150, 240), Color::rgb(200, 110, 220)};
    s.maxParticles = 200;
    return s;
}

ParticleSettings ParticlePresets::handPointerGlow() {
    ParticleSettings s;
    s.picture = "emoji:✨";
    s.size = {22, 22};
    // With lives of 0.6 to 0.9 s, about three to five glints show at once.
    s.rate = 5;
    s.lifetimeMin = 0.6f;
    s.lifetimeMax = 0.9f;
    s.speedMin = 0.1f;
    s.speedMax = 0.3f;
    s.spawnHalfExtent = {0.25f, 0.25f};
    s.startAlpha = 0.9f;
    s.endAlpha = 0;
    s.startScale = 0.5f;
    s.endScale = 1.f;
    s.followEmitter = true;
    return s;
}

} // namespace farm
