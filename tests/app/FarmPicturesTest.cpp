// The farm's pictures as the window draws them: the ground kept as one image looks exactly as
// every tile drawn, and is drawn anew only when the camera or the land changes; the loading screen
// has the farm's first pictures made, so the farm's first frame makes none.
#include "core/Keys.h"
#include "core/Manager.h"
#include "game/FarmGame.h"
#include "game/FarmScreen.h"
#include "platform/backend/sdl/FontLocator.h"
#include "platform/backend/sdl/SdlScreenshot.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/PictureLibrary.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/DeviceClock.h"
#include "world/LayoutScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace farm {
namespace {

const std::string kContent = FARM_CONTENT_DIR;
const std::string kArt = kContent + "/art";

// Pixels differing by more than `tolerance` in a channel, and the first of them.
struct Difference {
    int count = 0, x = -1, y = -1;
};
Difference compare(const SdlScreenshot& a, const SdlScreenshot& b, int tolerance = 2) {
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const auto p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
                std::abs(p.b - q.b) > tolerance) {
                if (d.count++ == 0) d = {1, x, y};
            }
        }
    return d;
}

struct Farm {
    MemoryStore store;
    FakeDeviceClock device{{2026, 6, 1, 8, 0, 0}, "vi"};
    Engine engine{store, device};
    Farm() { PictureLibrary::instance().setArtDirectory(kArt); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60, true);
    }
};

TEST(FarmPictures, TheGroundKeptAsOneImageLooksAsEveryTileDrawnAndIsRedrawnOnlyWhenTheViewOrLandChanges) {
    Farm farm;
    FarmScreen screen(kContent);
    screen.build(farm.engine);
    farm.frames(60);
    Camera& camera = *farm.engine.camera();
    struct Step {
        const char* what;
        std::function<void()> change;
        bool groundChanges;
    };
    const Step steps[] = {
        {"the farm as it opens", [] {}, true},
        {"a second of play", [&] { farm.frames(59); }, false},
        {"a pan",
         [&] {
             camera.pan({1.3f, -0.7f});
         },
         true},
        {"a zoom",
         [&] {
             camera.zoomAt(1.25f, {500, 300});
         },
         true},
        {"still again", [&] { farm.frames(30); }, false},
        {"the next land bought",
         [&] {
             const int bought = Manager::instance->boughtExpansions() + 1;
             farm.store.setInt(keys::slmorong(), bought);
             showExpansions(*farm.engine.scene().find("MapCoSan"), bought);
             Manager::instance->MoMap();
         },
         true},
        {"the camera back where it was",
         [&] {
             camera.zoomAt(0.8f, {500, 300});
         },
         true},
    };
    for (const bool buckets : {false, true}) {
        const FontFiles fonts = FontLocator().locate();
        SdlScreenshot kept(1280, 720, kArt, fonts, 64u << 20, buckets);
        SdlScreenshot direct(1280, 720, kArt, fonts, 64u << 20, buckets);
        direct.cacheStillLayers(false);
        for (const Step& step : steps) {
            const std::size_t before = kept.stillLayerRedraws();
            step.change();
            farm.frames(1);
            // Pictures of another size stand in while a worker makes them (buckets): drawn until
            // every one is made, the kept image with them.
            for (int i = 0; i < 2; ++i) {
                kept.draw(farm.engine.drawList());
                direct.draw(farm.engine.drawList());
                kept.finishPreparing();
                direct.finishPreparing();
            }
            kept.draw(farm.engine.drawList());
            direct.draw(farm.engine.drawList());
            const Difference d = compare(kept, direct);
            EXPECT_EQ(d.count, 0) << step.what << (buckets ? " (buckets)" : " (drawn size)") << ": first at "
                                  << d.x << "," << d.y;
            if (step.groundChanges)
                EXPECT_GT(kept.stillLayerRedraws(), before) << step.what;
            else
                EXPECT_EQ(kept.stillLayerRedraws(), before) << step.what;
        }
        camera.zoomAt(1.25f, {500, 300});
        camera.pan({-1.3f, 0.7f});
    }
}

// Runs the game from its start through the loading screen, drawing every frame as the window
// does, until the farm is built; returns the pictures the farm's first frame had to make.
std::size_t picturesTheFirstFarmFrameMakes(bool ahead, std::size_t* askedAhead = nullptr) {
    Farm farm;
    FarmGame game(kContent);
    game.preparePicturesAhead(ahead);
    game.start(farm.engine);
    SdlScreenshot shot(1280, 720, kArt, FontLocator().locate(), 160u << 20, true);
    for (int frame = 0; frame < 2000; ++frame) {
        const bool farmBuilt = farm.engine.scene().find("GUI2") != nullptr;
        const std::size_t before = shot.picturesMadeWhenDrawn();
        farm.engine.frame(1.0 / 60, true);
        if (!farm.engine.drawList().nearby.empty() && askedAhead)
            *askedAhead = farm.engine.drawList().nearby.size();
        shot.draw(farm.engine.drawList());
        // What was asked ahead is waited for here, not timed: the test does not race the workers.
        if (!farm.engine.drawList().nearby.empty()) shot.finishPreparing();
        if (!farmBuilt && farm.engine.scene().find("GUI2")) return shot.picturesMadeWhenDrawn() - before;
    }
    ADD_FAILURE() << "the farm was never built";
    return 0;
}

TEST(FarmPictures, TheLoadingScreenHasTheFarmsFirstPicturesMadeSoItsFirstFrameMakesNone) {
    std::size_t asked = 0;
    EXPECT_EQ(picturesTheFirstFarmFrameMakes(true, &asked), 0u);
    EXPECT_GT(asked, 100u) << "the ground, the structures and the HUD";
    // Without it, that frame makes every picture of the farm.
    EXPECT_GT(picturesTheFirstFarmFrameMakes(false), 20u);
}

} // namespace
} // namespace farm
