// The demo scene's frame: the engine's work (input, routines, tweens, update, contacts, draw list)
// and the software renderer drawing that list at 1280 x 720, as screenshots and the software
// fallback of the window do.
#include "demo/DemoGame.h"
#include "platform/backend/sdl/SdlScreenshot.h"
#include "platform/engine/Engine.h"
#include "platform/render/PictureLibrary.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/DeviceClock.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace farm {
namespace {

const std::string kArt = std::string(FARM_CONTENT_DIR) + "/art";

// A running demo, a second in, so its start-up and first textures are behind it.
struct RunningDemo {
    MemoryStore store;
    FakeDeviceClock device{{}, "vi"};
    Engine engine{store, device};
    DemoGame game;
    RunningDemo() {
        PictureLibrary::instance().setArtDirectory(kArt);
        game.start(engine);
        for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60, true);
    }
};

void DemoEngineFrame(benchmark::State& state) {
    RunningDemo demo;
    for (auto _ : state) {
        demo.engine.frame(1.0 / 60, true);
        benchmark::DoNotOptimize(demo.engine.drawList().items.size());
    }
    state.counters["draw_items"] = static_cast<double>(demo.engine.drawList().items.size());
}
BENCHMARK(DemoEngineFrame)->Unit(benchmark::kMicrosecond);

void DemoSoftwareRender(benchmark::State& state) {
    RunningDemo demo;
    SdlScreenshot shot(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), kArt);
    shot.draw(demo.engine.drawList()); // warm the texture cache
    for (auto _ : state) {
        demo.engine.frame(1.0 / 60, true);
        shot.draw(demo.engine.drawList());
    }
    state.counters["draw_items"] = static_cast<double>(demo.engine.drawList().items.size());
}
BENCHMARK(DemoSoftwareRender)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace farm

BENCHMARK_MAIN();
