// The farm screen as the subjects' tests use it: the real screen (catalogues, layout, HUD, panels)
// on a memory store with a fake device clock, the reports the farm sends as its listeners hear
// them, game time that moves the device clock along, and the pointer through the engine's real
// input queue. Building again is a restart on the same store.
#pragma once

#include "core/CatalogueLoader.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/Progress.h"
#include "game/FarmScreen.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Camera.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryStore.h"
#include "world/FarmLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace farm::testing {

inline const std::string kContent = FARM_CONTENT_DIR;

inline LocalDateTime at(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    LocalDateTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
}

// The day every farm test starts on unless it says otherwise.
inline LocalDateTime noon() {
    return at(2026, 6, 10);
}

// The shipped catalogues; a test that needs other numbers changes its copy.
inline Catalogues shippedCatalogues() {
    return loadCatalogues(kContent);
}

class FarmTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { PictureLibrary::instance().setArtDirectory(kContent + "/art"); }

protected:
    explicit FarmTest(Catalogues catalogues = shippedCatalogues(), LocalDateTime start = noon())
        : device{start, "en"} {
        useCatalogues(std::move(catalogues));
    }

    MemoryStore store;
    FakeDeviceClock device;
    Engine engine{store, device};
    std::unique_ptr<FarmScreen> screen;
    // The reports the farm sent, in order, as the order board and the daily quests hear them.
    std::vector<std::tuple<int, int>> quests;
    std::vector<std::tuple<int, int, int>> orders;

    // The screen is made on these catalogues (the next build uses them).
    void useCatalogues(Catalogues catalogues) {
        screen = std::make_unique<FarmScreen>(std::move(catalogues),
                                              NoticeTexts::load(NoticeTexts::defaultFile(kContent)),
                                              loadLayout(defaultLayoutFile(kContent)));
    }

    // Builds the farm screen (a restart when it was built before), listens to its reports, lets
    // the subject's own test wire what it needs (`afterBuild`) and runs one frame.
    void build() {
        screen->build(engine);
        Node& listeners = engine.scene().create("Listeners");
        engine.news().subscribe<progress::DailyQuestReported>(
            listeners,
            [this](const progress::DailyQuestReported& r) { quests.emplace_back(r.type, r.amount); });
        engine.news().subscribe<progress::OrderReported>(listeners, [this](const progress::OrderReported& r) {
            orders.emplace_back(r.kind, r.index, r.amount);
        });
        afterBuild();
        step();
    }
    virtual void afterBuild() {}

    // A farm past its tutorial, in the plain mode, with the camera free.
    void outsideTheTutorial() {
        store.remove(keys::huongdan());
        store.setInt(keys::move(), 1);
        Manager::instance->UnlockCam();
    }

    // Frames of game time with the device clock moving along, as the scenario runner does.
    void step(double seconds = 1.0 / 60, double frame = 1.0 / 60) {
        for (double t = 0; t < seconds - 1e-9; t += frame) {
            device.advance(frame);
            engine.frame(frame, false);
        }
    }
    // Long waits at 20 frames a second: the once-a-second ticks only need whole seconds.
    void run(double seconds) { step(seconds, 0.05); }
    // The game closed for `seconds`, then started again.
    void restartAfter(double seconds) {
        device.advance(seconds);
        build();
    }

    // An object by global name or child path ("DialogNhaMay/Frame/Slots").
    Node& obj(const std::string& path) {
        Node* n =
            path.find('/') == std::string::npos ? engine.scene().find(path) : engine.scene().findPath(path);
        if (!n) throw std::runtime_error("no object " + path);
        return *n;
    }
    Manager& manager() { return *Manager::instance; }

    // --- the pointer, through the engine's input queue; each event is followed by a frame ---

    void post(InputEvent::Type type, Vec2 screenPoint) {
        InputEvent e;
        e.type = type;
        e.position = screenPoint;
        engine.post(e);
        step();
    }
    Vec2 screenOf(Vec3 world) { return engine.camera()->worldToScreen(world); }
    // The middle of an element, on the screen or on a canvas in the world.
    Vec2 centreOf(Node& element) {
        RectF r = element.get<UiRect>()->screenRect(engine.camera());
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    Vec2 centreOf(const std::string& path) { return centreOf(obj(path)); }
    void tap(Vec2 screenPoint) {
        post(InputEvent::Type::PointerDown, screenPoint);
        post(InputEvent::Type::PointerUp, screenPoint);
    }
    void tap(Node& element) { tap(centreOf(element)); }
    // The camera brought over a world point (as a player pans to it), then a tap there.
    void tapInWorld(Vec3 world) {
        Node& camera = engine.camera()->node();
        camera.setPosition({world.x, world.y, camera.position().z});
        tap(screenOf(world));
    }
    // A finger pressed on `from` and moved through `via` in steps of about `stride` pixels, a
    // frame each, then lifted where it ends.
    void drag(Vec2 from, const std::vector<Vec2>& via, float stride = 6) {
        post(InputEvent::Type::PointerDown, from);
        Vec2 at = from;
        for (Vec2 to : via) {
            const float d = std::hypot(to.x - at.x, to.y - at.y);
            const int n = std::max(1, int(d / stride));
            for (int k = 1; k <= n; ++k)
                post(InputEvent::Type::PointerMove,
                     {at.x + (to.x - at.x) * k / n, at.y + (to.y - at.y) * k / n});
            at = to;
        }
        post(InputEvent::Type::PointerUp, at);
    }
    // The back key as the window sends it.
    void pressBack() {
        InputEvent e;
        e.type = InputEvent::Type::Back;
        engine.post(e);
        step();
    }
};

} // namespace farm::testing
