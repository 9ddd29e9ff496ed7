/*
 * Spawns a particle node beside the given one, 0.3 units above it, and leaves its removal to the
 * emitter.
 */
#include "demo/DemoEffects.h"

#include "assets/ParticlePresets.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace farm::demo {

void sparkles(Engine& engine, Node& at) {
    Node& fx = engine.scene().create("fxSparkles", at.parent());
    Vec3 p = at.position();
    fx.setPosition({p.x, p.y + 0.3f, p.z});
    auto& emitter = fx.add<ParticleEmitter>(ParticlePresets::harvestSparkles("svg:sparkle"), 90000);
    // The function keeps no handle, so the node has to clean up after itself.
    emitter.destroyWhenDone = true;
}

} // namespace farm::demo
