// The engine's frame: input before routines and updates, contacts after updates, a store commit
// every frame, and a scene replaced cleanly.
#include "platform/engine/Engine.h"
#include "platform/contact/ContactArea.h"
#include "platform/input/HitArea.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Camera.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Ref.h"
#include "platform/store/MemoryStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace farm;

namespace {

// Builds a whole Engine over a memory store and a fake device clock and watches it from outside. A
// test queues work first (a posted event, a routine, a picture to warm), then calls frame() and
// checks what that call changed. The component here adds a word per hook to a vector the test
// owns, so the order of the words is the order of the frame's steps.
struct Order : Component {
    // Points at a local of the test body, which is gone before the fixture's engine is torn down,
    // so a hook that can run during teardown must not write here.
    std::vector<std::string>* log;
    explicit Order(std::vector<std::string>* l) : log(l) {}
    bool wantsPointer() const override { return true; }
    void onPointerDown(const PointerEvent&) override { log->push_back("input"); }
    void update(float) override { log->push_back("update"); }
    void lateUpdate(float) override { log->push_back("late"); }
    void onContactEnter(Node&) override { log->push_back("contact"); }
};

struct EngineWorld : ::testing::Test {
    MemoryStore store;
    FakeDeviceClock device{{}, "vi"};
    // Declared last because it is built from the two members above; they are constructed before it
    // and destroyed after it.
    Engine engine{store, device};
};

TEST_F(EngineWorld, AFrameRunsInputRoutinesUpdateContactsLateInThatOrder) {
    std::vector<std::string> log;
    Node& cam = engine.scene().create("cam");
    cam.add<Camera>();
    Node& a = engine.scene().create("a");
    a.add<HitArea>(ContactShape::box(2, 2));
    a.add<ContactArea>(ContactShape::box(1, 1), "a", true);
    a.add<Order>(&log);
    // Lets the camera and the first area get their start over with; the words this frame logs are
    // cleared below.
    engine.frame(1.0 / 60);
    // Made between frames: it starts in the next update and touches in that frame's contact step.
    Node& b = engine.scene().create("b");
    b.add<ContactArea>(ContactShape::box(1, 1), "b");
    log.clear();
    // The pointer is passed as an argument, not captured: arguments are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the end of this
    // statement.
    engine.scheduler().start([](std::vector<std::string>* l) -> Routine {
        co_await nextFrame();
        l->push_back("routine");
    }(&log));
    // The centre of the 1280 by 720 reference screen, which is world (0, 0) for this camera, where
    // the hit area of a lies.
    InputEvent down{InputEvent::Type::PointerDown, 0, {640, 360}};
    engine.post(down);
    engine.frame(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"input", "routine", "update", "contact", "late"}));
}

TEST_F(EngineWorld, WritesOfAFrameAreCommittedAtItsEnd) {
    // A routine writes during the frame; by the end of that frame nothing is pending.
    engine.scheduler().start([](PrefStore* s) -> Routine {
        co_await nextFrame();
        s->setInt("k", 1);
    }(&store));
    engine.frame(1.0 / 60);
    EXPECT_EQ(store.getInt("k"), 1);
}

TEST_F(EngineWorld, QuitBackAndResizeReachTheEngine) {
    int backs = 0;
    engine.onBack = [&] { ++backs; };
    engine.post({InputEvent::Type::Back});
    InputEvent resize{InputEvent::Type::Resize};
    resize.size = {1024, 768};
    engine.post(resize);
    engine.frame(1.0 / 60);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(engine.screenWidth, 1024);
    EXPECT_FALSE(engine.quitRequested());
    engine.post({InputEvent::Type::Quit});
    engine.frame(1.0 / 60);
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(EngineWorld, ANewSceneDropsTheOldOnesNodesTweensAndRoutines) {
    Node& n = engine.scene().create("old");
    int ticks = 0;
    n.startRoutine([](int* t) -> Routine {
        for (;;) {
            ++*t;
            // Even a wait of zero gives control back, so the endless loop makes one step at a time
            // instead of hanging the test.
            co_await wait(0.0);
        }
    }(&ticks));
    NodeRef old(n);
    engine.newScene();
    EXPECT_FALSE(old);
    // Read after the scene change, so only a step made by the frame below could break the
    // comparison.
    int before = ticks;
    engine.frame(1.0 / 60);
    EXPECT_EQ(ticks, before);
    EXPECT_EQ(engine.scene().find("old"), nullptr);
}

TEST_F(EngineWorld, RandomRangeIsInclusiveAndSeeded) {
    MemoryStore s2;
    Engine other{s2, device};
    // Both engines draw in step from the same starting seed; one extra draw on either side would
    // shift the rest of its sequence.
    for (int i = 0; i < 50; ++i) {
        int v = engine.randomRange(3, 5);
        EXPECT_GE(v, 3);
        EXPECT_LE(v, 5);
        EXPECT_EQ(v, other.randomRange(3, 5));
    }
}

} // namespace

TEST_F(EngineWorld, PicturesAskedToBeMadeReadyGoOutAFewAFrameAtTheirSpriteSize) {
    PictureLibrary::instance().setArtDirectory(FARM_CONTENT_DIR "/art");
    Node& cam = engine.scene().create("Main Camera");
    cam.add<Camera>().orthoSize = 1.8f; // 200 reference units a world unit
    // What a sprite of the first picture at scale 1 takes on the screen.
    Node& shown = engine.scene().create("shown");
    shown.add<Sprite>("svg:plot_soil");
    engine.buildDrawList();
    ASSERT_EQ(engine.drawList().items.size(), 1u);
    const RectF sprite = engine.drawList().items[0].rect;
    // Gone before the frames run, so the check for an empty items list sees the warmed pictures
    // alone.
    engine.scene().destroy(shown);

    for (const char* id : {"svg:plot_soil", "svg:crop_wheat_3", "svg:plot_soil", "", "svg:crop_corn_3"})
        engine.warmPicture(id);
    std::vector<std::string> made;
    for (int frame = 0; frame < 3; ++frame) {
        engine.frame(1.0 / 60);
        EXPECT_LE(engine.drawList().warm.size(), Engine::kWarmPerFrame);
        for (const DrawItem& w : engine.drawList().warm) made.push_back(w.picture);
        if (frame == 0) {
            EXPECT_FLOAT_EQ(engine.drawList().warm[0].rect.w, sprite.w);
            EXPECT_FLOAT_EQ(engine.drawList().warm[0].rect.h, sprite.h);
            EXPECT_TRUE(engine.drawList().items.empty()) << "nothing is drawn for them";
        }
    }
    // The pictures come out in the order first asked, and the repeated plot_soil is not made
    // twice.
    EXPECT_EQ(made, (std::vector<std::string>{"svg:plot_soil", "svg:crop_wheat_3", "svg:crop_corn_3"}));
}
