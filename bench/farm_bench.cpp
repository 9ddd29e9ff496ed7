// The farm screen's frame: the engine's work on a new farm (every grid cell's ground tile, the
// structures, the HUD) and the software renderer drawing it at 1280 x 720.
#include "core/Keys.h"
#include "farming/DialogHatGiong.h"
#include "farming/ItemHatGiong.h"
#include "game/FarmScreen.h"
#include "platform/backend/sdl/SdlScreenshot.h"
#include "platform/engine/Engine.h"
#include "platform/input/HitArea.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Camera.h"
#include "platform/render/PictureLibrary.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/DeviceClock.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace farm {
namespace {

const std::string kContent = FARM_CONTENT_DIR;

struct RunningFarm {
    MemoryStore store;
    FakeDeviceClock device{{}, "vi"};
    Engine engine{store, device};
    FarmScreen screen{kContent};
    RunningFarm() {
        PictureLibrary::instance().setArtDirectory(kContent + "/art");
        screen.build(engine);
        for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60, true);
    }
};

void FarmBuild(benchmark::State& state) {
    MemoryStore store;
    FakeDeviceClock device{{}, "vi"};
    Engine engine{store, device};
    PictureLibrary::instance().setArtDirectory(kContent + "/art");
    FarmScreen screen{kContent};
    for (auto _ : state) {
        store.removeAll();
        screen.build(engine);
        engine.frame(1.0 / 60, true); // the manager's start-up and every structure's start
    }
    state.counters["nodes"] = static_cast<double>(engine.scene().nodeCount());
}
BENCHMARK(FarmBuild)->Unit(benchmark::kMillisecond);

void FarmEngineFrame(benchmark::State& state) {
    RunningFarm farm;
    for (auto _ : state) farm.engine.frame(1.0 / 60, true);
    state.counters["nodes"] = static_cast<double>(farm.engine.scene().nodeCount());
    state.counters["draw_items"] = static_cast<double>(farm.engine.drawList().items.size());
}
BENCHMARK(FarmEngineFrame)->Unit(benchmark::kMicrosecond);

void FarmSoftwareRender(benchmark::State& state) {
    RunningFarm farm;
    SdlScreenshot shot(1280, 720, kContent + "/art");
    shot.draw(farm.engine.drawList());
    for (auto _ : state) {
        farm.engine.frame(1.0 / 60, true);
        shot.draw(farm.engine.drawList());
    }
}
BENCHMARK(FarmSoftwareRender)->Unit(benchmark::kMillisecond);

// A finger sweeping the seed back and forth across a row of ten plots in sowing mode, while the
// sown ones grow (each counting down once a second and saving two keys): the frame the player
// feels while sowing a field.
void FarmSowingSweep(benchmark::State& state) {
    RunningFarm farm;
    PrefStore& store = farm.store;
    store.remove(keys::huongdan());
    store.setInt(keys::slodat(), 13);
    for (int i = 6; i < 13; ++i) {
        store.setFloat(keys::x(keys::names::odat(i)), float(i - 4));
        store.setFloat(keys::y(keys::names::odat(i)), float(i - 4) * 0.5f - 1);
    }
    farm.screen.build(farm.engine);
    for (int i = 0; i < 60; ++i) farm.engine.frame(1.0 / 60, true);
    Scene& scene = farm.engine.scene();
    const char* row[] = {"odat0", "odat1", "odat2",  "odat6",  "odat7",
                         "odat8", "odat9", "odat10", "odat11", "odat12"};
    store.setInt(keys::coin(), 1 << 30);
    // Tap on odat0, choose wheat: the seed icon waits over the plot, the HUD is away, the map still.
    DialogHatGiong::instance->Open("odat0");
    DialogHatGiong::instance->content.get()->child(std::size_t{1})->get<ItemHatGiong>()->MuaHG();
    for (int i = 0; i < 60; ++i) farm.engine.frame(1.0 / 60, true);
    Node& icon = *scene.find("GieoHat");
    std::vector<Vec2> path; // through the middle of each plot
    for (const char* name : row)
        path.push_back(farm.engine.camera()->worldToScreen(scene.find(name)->get<HitArea>()->worldCenter()));
    InputEvent press;
    press.type = InputEvent::Type::PointerDown;
    press.position = farm.engine.camera()->worldToScreen(icon.position());
    farm.engine.post(press);
    // Six frames from one plot to the next, as a quick finger crosses them.
    const int steps = 6, legs = int(path.size()) - 1;
    long long frame = 0;
    for (auto _ : state) {
        const long long k = frame++ % (2 * legs * steps);
        const long long along = k < legs * steps ? k : 2 * legs * steps - k; // there and back
        const int leg = int(along / steps);
        const float t = float(along % steps) / steps;
        InputEvent move;
        move.position = leg >= legs ? path.back() : path[leg] + (path[leg + 1] - path[leg]) * t;
        farm.engine.post(move);
        farm.engine.frame(1.0 / 60, true);
    }
    int sown = 0;
    for (const char* name : row) sown += store.has(keys::id(name));
    state.counters["plots_sown"] = sown;
}
BENCHMARK(FarmSowingSweep)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace farm

BENCHMARK_MAIN();
