// The farm screen's frame: the engine's work on a new farm (every grid cell's ground tile, the
// structures, the HUD) and the software renderer drawing it at 1280 x 720.
#include "game/FarmScreen.h"
#include "platform/backend/sdl/SdlScreenshot.h"
#include "platform/engine/Engine.h"
#include "platform/render/PictureLibrary.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/DeviceClock.h"

#include <benchmark/benchmark.h>

#include <string>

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

} // namespace
} // namespace farm

BENCHMARK_MAIN();
