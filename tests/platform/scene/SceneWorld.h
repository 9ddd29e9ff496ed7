// A scene with its clock and scheduler, stepped a frame at a time the way the engine's frame steps
// it (routines, update, late update, delayed destroys, garbage), for the scene's own tests.
#pragma once

#include "platform/scene/Scene.h"
#include "platform/time/FrameClock.h"
#include "platform/time/Scheduler.h"

namespace farm::testing_scene {

struct World {
    FrameClock clock;
    Scheduler sched{clock};
    Scene scene{clock, sched};
    void frame() {
        clock.advance(1.0 / 60);
        sched.tick();
        scene.update(1.0f / 60);
        scene.lateUpdate(1.0f / 60);
        scene.runDelayedDestroys();
        scene.collectGarbage();
    }
};

} // namespace farm::testing_scene
