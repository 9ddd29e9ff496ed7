// A scene with a clock, routines and tweens, stepped one frame at a time as the engine does.
#pragma once

#include "platform/anim/Tweens.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

namespace farm::test {

struct AnimWorld {
    FrameClock clock;
    Scheduler sched{clock};
    Scene scene{clock, sched};
    Tweens tweens{clock};

    // The engine's order: clock, routines, tweens, update, late update, destroys, freeing.
    void frame(float dt = 1.f / 60) {
        clock.advance(dt);
        sched.tick();
        tweens.tick(dt);
        scene.update(dt);
        scene.lateUpdate(dt);
        scene.runDelayedDestroys();
        scene.collectGarbage();
    }
    void frames(int n, float dt = 1.f / 60) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    // A camera at the origin showing 12.8 x 7.2 world units, 100 reference units per world unit.
    Camera& addCamera() {
        Node& n = scene.create("Main Camera");
        auto& c = n.add<Camera>();
        c.orthoSize = 3.6f;
        return c;
    }
};

} // namespace farm::test
