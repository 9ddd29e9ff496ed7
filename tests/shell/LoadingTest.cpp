// The loading screen: a second's pause, a bar of a hundred steps, then the farm takes over.
#include "shell/Loading.h"
#include "core/FarmParts.h"
#include "core/Manager.h"
#include "game/FarmScreen.h"
#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/PictureLibrary.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/DeviceClock.h"
#include "shell/btnSetting.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace farm;

namespace {

// Runs the loading screen one frame at a time on an in-memory store and a fake clock, so its
// timing can be counted in frames. The builder from farm() takes the place of the real farm: it
// swaps in a scene with one node and counts its calls. Tests build the screen, step the engine,
// then look at the scene by node name.
struct LoadingScreen : ::testing::Test {
    MemoryStore store;
    FakeDeviceClock device{{}, "vi"};
    // The engine is given the store and the device, so both are declared above it: members are
    // constructed in that order and destroyed in reverse.
    Engine engine{store, device};
    int farmsBuilt = 0;

    // The picture library is shared by the whole process, so its art directory is set before any
    // scene is built.
    LoadingScreen() { PictureLibrary::instance().setArtDirectory(std::string(FARM_CONTENT_DIR) + "/art"); }

    Loading::SceneBuilder farm() {
        return [this](Engine& e) {
            ++farmsBuilt;
            e.newScene().create("Farm");
        };
    }
    void frame() { engine.frame(1.0 / 60); }
    // Returns null for a missing node, which the tests use to see that a scene is gone.
    Node* find(const char* name) { return engine.scene().find(name); }
};

TEST_F(LoadingScreen, TheBarFillsOnePercentAFrameAfterASecondThenTheFarmReplacesIt) {
    Loading::build(engine, farm());
    frame();
    Node* bar = find("LoadImage");
    ASSERT_NE(bar, nullptr);
    // The first second after the screen starts (in frame 1): the bar and its caption stay hidden.
    for (int i = 0; i < 59; ++i) frame();
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_FALSE(find("LoadText")->activeSelf());
    frame(); // frame 61: one second after the start
    ASSERT_TRUE(bar->activeSelf());
    EXPECT_TRUE(find("LoadText")->activeSelf());
    EXPECT_EQ(find("LoadText")->get<Label>()->text, "Đang Tải ");

    Image* fill = bar->child(std::size_t{0})->get<Image>();
    Label* text = bar->child(std::size_t{1})->get<Label>();
    // Step 1 already shows when the loop begins, so a frame is run only between steps. The last
    // step runs none, which leaves the full bar to be checked before the farm replaces it.
    for (int step = 1; step <= Loading::kSteps; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(farmsBuilt, 0);
        EXPECT_FLOAT_EQ(fill->fillAmount, static_cast<float>(step) / 100.f);
        EXPECT_EQ(text->text, std::to_string(step) + "%");
        if (step < Loading::kSteps) frame();
    }
    EXPECT_EQ(text->text, "100%") << "a full bar, not 99% from adding 0.01 a hundred times";
    frame();
    EXPECT_EQ(farmsBuilt, 1);
    EXPECT_NE(find("Farm"), nullptr);
    EXPECT_EQ(find("LoadImage"), nullptr) << "the loading scene is gone";
    // Two more seconds, to see that the hand-over happens only once.
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(farmsBuilt, 1);
}

TEST_F(LoadingScreen, TheStepWaitIsRealTimeSoSlowFramesStillTakeOneStepEach) {
    Loading& loading = Loading::build(engine, farm());
    engine.frame(1.0); // starts, and waits a second
    engine.frame(1.0);
    const int first = loading.progress();
    EXPECT_EQ(first, 1);
    // Half a second would be 30 frames at 60 a second, yet it moves the bar by a single step.
    engine.frame(0.5);
    EXPECT_EQ(loading.progress(), 2) << "one step a frame, however long the frame";
}

TEST_F(LoadingScreen, BadInputIsRefusedClearly) {
    EXPECT_THROW(Loading(engine, nullptr), std::invalid_argument);
    Loading& loading = Loading::build(engine, farm());
    try {
        loading.LoadingSceneAsync(2);
        FAIL() << "scene 2 does not exist";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("no scene 2"), std::string::npos) << e.what();
    }
}

TEST_F(LoadingScreen, SceneZeroLoadsTheLoadingScreenAgain) {
    Loading& loading = Loading::build(engine, farm());
    frame();
    loading.LoadingSceneAsync(Loading::kLoadingScene);
    // 162 frames: 60 for the pause, 100 steps, and one each for the start and the hand-over. The
    // old screen is replaced by then, so the reference to it is not used again.
    for (int i = 0; i < 60 + Loading::kSteps + 2; ++i) frame();
    EXPECT_EQ(farmsBuilt, 0);
    ASSERT_NE(find("LoadImage"), nullptr) << "a fresh loading screen";
    for (int i = 0; i < 60 + Loading::kSteps + 2; ++i) frame();
    EXPECT_EQ(farmsBuilt, 1) << "which goes on to the farm";
}

TEST_F(LoadingScreen, HandsOverToTheRealFarmScreenWithTheShellOnItsHud) {
    // The builder below keeps a reference to this screen, so it has to live through all the
    // frames.
    FarmScreen screen(FARM_CONTENT_DIR);
    screen.addShell = buildShell;
    Loading::build(engine, [&screen](Engine& e) { screen.build(e); });
    for (int i = 0; i < 60 + Loading::kSteps + 3; ++i) frame();
    ASSERT_NE(find("GUI2"), nullptr);
    ASSERT_NE(find("btnSetting"), nullptr);
    ASSERT_NE(btnSetting::instance, nullptr);
    EXPECT_NE(Manager::instance, nullptr);
    EXPECT_EQ(find("btnSetting")->parent(), find("GUI2"));
    // A new game: the manager wrote the switches on before the settings read them.
    EXPECT_FALSE(engine.audio().music().muted());
    EXPECT_FALSE(engine.audio().effects().muted());
}

} // namespace
