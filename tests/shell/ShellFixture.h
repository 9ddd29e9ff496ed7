// A bare farm screen for the shell's tests: a camera, the HUD canvas "GUI2" and the shell on it.
#pragma once

#include "core/Catalogues.h"
#include "core/FarmParts.h"
#include "core/Manager.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Template.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/DeviceClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace farm::testing {

// One run of the game on a store that outlives it: restart() is quitting and launching again.
// The manager is there for its camera lock only (its start-up never runs: its node is hidden).
struct ShellFixture : ::testing::Test {
    MemoryStore store;
    FakeDeviceClock device{{}, "vi"};
    std::unique_ptr<Engine> engine;
    Catalogues catalogues;
    TemplateRegistry templates;
    Vec2 screen{1280, 720}; // the window's size in device pixels at launch

    ShellFixture() { PictureLibrary::instance().setArtDirectory(std::string(FARM_CONTENT_DIR) + "/art"); }
    ~ShellFixture() override { engine.reset(); }

    void launch(bool withManager = true) {
        engine.reset();
        engine = std::make_unique<Engine>(store, device);
        engine->screenWidth = screen.x;
        engine->screenHeight = screen.y;
        Scene& scene = engine->newScene();
        scene.create("Main Camera").add<Camera>();
        if (withManager) {
            Node& holder = scene.create("Manager");
            holder.setActive(false);
            Manager::instance = &holder.add<Manager>(*engine, catalogues, templates);
        }
        Node& gui = Canvas::createScreen(scene, "GUI2", 10);
        buildShell(*engine, gui);
        frame();
    }
    void restart() { launch(); }

    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine->frame(1.0 / 60);
    }
    void seconds(double s) { frame(static_cast<int>(s * 60 + 0.5)); }

    Node& node(const std::string& path) {
        Node* n = engine->scene().findPath(path);
        if (!n) throw std::runtime_error("no node " + path);
        return *n;
    }
    Vec2 centre(const std::string& path) {
        RectF r = node(path).get<UiRect>()->screenRect(engine->camera());
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void post(InputEvent::Type type, Vec2 at) {
        InputEvent e;
        e.type = type;
        e.position = at;
        engine->post(e);
        frame();
    }
    // A tap on the middle of a shown element, through the pointer router.
    void tap(const std::string& path) {
        Vec2 c = centre(path);
        post(InputEvent::Type::PointerDown, c);
        post(InputEvent::Type::PointerUp, c);
    }
};

} // namespace farm::testing
