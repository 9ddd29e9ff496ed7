// A scene with a screen canvas, and made-up pointer events, for the widget tests.
#pragma once

#include "platform/render/Canvas.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Scene.h"

namespace farm::testing {

struct UiWorld {
    FrameClock clock;
    Scheduler sched{clock};
    Scene scene{clock, sched};
    Node* canvas = nullptr;
    UiWorld() {
        PictureLibrary::instance().setArtDirectory(FARM_CONTENT_DIR "/art");
        canvas = &Canvas::createScreen(scene, "Canvas", 0);
    }
};

// An event at a reference-screen point, as the router hands it over.
inline PointerEvent at(Vec2 screen, Vec2 delta = {}, bool dragged = false) {
    PointerEvent e;
    e.screen = screen;
    e.world = {screen.x, screen.y, 0};
    e.screenDelta = delta;
    e.worldDelta = {delta.x, delta.y, 0};
    e.dragged = dragged;
    return e;
}

inline RectF screenRectOf(const Node& n) {
    return n.get<UiRect>()->screenRect(nullptr);
}

} // namespace farm::testing
