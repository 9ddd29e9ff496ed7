// The pictures of a large farm: its first frame with no texture made yet, and its steady frame
// drawn by the software renderer at 1280 x 720, on a generated farm of N structures.
#include "FarmGenerator.h"
#include "game/FarmGame.h"
#include "game/FarmScreen.h"
#include "platform/backend/sdl/FontLocator.h"
#include "platform/backend/sdl/SdlScreenshot.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/engine/Engine.h"
#include "platform/render/PictureLibrary.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/time/DeviceClock.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace farm {
namespace {

const std::string kContent = FARM_CONTENT_DIR;
const LocalDateTime kSaved{2026, 12, 24, 9, 0, 0};

// A generated farm of `n` structures, opened on an engine a second after it was saved.
struct LargeFarm {
    MemoryStore store;
    FakeDeviceClock device{kSaved, "en"};
    Engine engine{store, device};
    FarmScreen screen{kContent};
    explicit LargeFarm(int n) {
        PictureLibrary::instance().setArtDirectory(kContent + "/art");
        farmgen::generate(kContent, farmgen::Mix::ofStructures(n), kSaved, store);
    }
    void open(int frames) {
        screen.build(engine);
        for (int i = 0; i < frames; ++i) engine.frame(1.0 / 60, true);
    }
};

// The farm's steady frame drawn by the software renderer (what `shot` and a machine without a
// GPU pay), warm textures; the engine's frame is not timed. `still` 1: the ground and the bought
// land kept as one image (the game); 0: every tile drawn every frame (as before).
void FarmSoftwareRenderAt(benchmark::State& state) {
    LargeFarm farm(int(state.range(0)));
    farm.open(60);
    SdlScreenshot shot(1280, 720, kContent + "/art");
    shot.cacheStillLayers(state.range(1) == 1);
    shot.draw(farm.engine.drawList());
    for (auto _ : state) {
        state.PauseTiming();
        farm.engine.frame(1.0 / 60, true);
        state.ResumeTiming();
        shot.draw(farm.engine.drawList());
    }
    state.counters["draw_items"] = double(farm.engine.drawList().items.size());
    state.counters["texture_MB"] = double(shot.cacheBytes()) / (1 << 20);
}
BENCHMARK(FarmSoftwareRenderAt)
    ->ArgNames({"structures", "still"})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond);

// Opening the saved farm and drawing its first frame with no picture made yet, as the window
// does (size-bucketed textures): the farm screen's build, its first engine frame and the draw.
void FarmFirstFrameCold(benchmark::State& state) {
    const FontFiles fonts = FontLocator().locate();
    double build = 0, draw = 0;
    for (auto _ : state) {
        LargeFarm farm(int(state.range(0)));
        SdlScreenshot shot(1280, 720, kContent + "/art", fonts, 160u << 20, true);
        const auto t0 = std::chrono::steady_clock::now();
        farm.open(1);
        const auto t1 = std::chrono::steady_clock::now();
        shot.draw(farm.engine.drawList());
        const auto t2 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
        build += std::chrono::duration<double, std::milli>(t1 - t0).count();
        draw += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    state.counters["build_ms"] = build / double(state.iterations());
    state.counters["draw_ms"] = draw / double(state.iterations());
}
BENCHMARK(FarmFirstFrameCold)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Only the draw of that first frame, no texture made yet (a new drawer each time), in both kinds
// of textures: 0 made at the drawn size (the software renderer), 1 size buckets (the window).
void FarmFirstDrawCold(benchmark::State& state) {
    LargeFarm farm(1000);
    farm.open(1);
    const FontFiles fonts = FontLocator().locate();
    for (auto _ : state) {
        SdlScreenshot shot(1280, 720, kContent + "/art", fonts, 160u << 20, state.range(0) == 1);
        const auto t0 = std::chrono::steady_clock::now();
        shot.draw(farm.engine.drawList());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}
BENCHMARK(FarmFirstDrawCold)
    ->ArgName("buckets")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// What the loading screen pays, once, to learn the farm's first pictures: the saved farm built
// aside on an engine of its own and run until its coming pictures are asked for.
void FarmFirstPicturesAside(benchmark::State& state) {
    LargeFarm farm(int(state.range(0)));
    std::size_t n = 0;
    for (auto _ : state) n = farm.screen.firstPictures(farm.engine).size();
    state.counters["pictures_and_texts"] = double(n);
}
BENCHMARK(FarmFirstPicturesAside)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The game in its window (needs a display; skipped without one) from launch to the first frame
// of the farm that answers the player, on the saved 1,000 farm: the store, the window, the
// content, the loading screen's first frame, then, after the loading bar, the frame that builds
// the farm and the frames until it is interactive and drawn. The loading bar's time is not
// counted (`bar_ms` says how long it was); `first_farm_frame_ms` is the frame that built the
// farm and drew it, the one that used to wait for every picture.
void WindowLaunchToInteractive(benchmark::State& state) {
    const std::string path = std::filesystem::temp_directory_path().string() + "/pictures_bench_launch.db";
    {
        std::filesystem::remove(path);
        MemoryStore generated;
        farmgen::generate(kContent, farmgen::Mix::ofStructures(1000), kSaved, generated);
        auto file = SqliteStore::open(path);
        file->setEntries(generated.entries());
        file->flush();
    }
    double bar = 0, firstFarm = 0, beforeBar = 0, afterBar = 0;
    int farmFrames = 0;
    double windowMs = 0, firstLoadingMs = 0, firstFarmDraw = 0, laterDraw = 0, worstMs = 0;
    int worstAt = 0;
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    for (auto _ : state) {
        const std::string copy = path + ".run";
        std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(copy + "-wal");
        const auto t0 = Clock::now();
        auto store = SqliteStore::open(copy);
        FakeDeviceClock device(kSaved, "en");
        std::unique_ptr<SdlWindow> window;
        try {
            SdlWindowOptions wo;
            wo.vsync = false;
            wo.artDirectory = kContent + "/art";
            window = std::make_unique<SdlWindow>(wo);
        } catch (const std::exception& e) {
            state.SkipWithError((std::string("no window: ") + e.what()).c_str());
            return;
        }
        const auto tWindow = Clock::now();
        windowMs = ms(t0, tWindow);
        Engine engine(*store, device);
        engine.screenWidth = window->pixelSize().x;
        engine.screenHeight = window->pixelSize().y;
        FarmGame game(kContent);
        game.preparePicturesAhead(state.range(0) == 1);
        game.start(engine);
        Clock::time_point firstShown{}, barEnd{}, interactive{};
        int framesAfter = 0;
        std::vector<double> later; // the draws of the frames after
        auto last = Clock::now();
        for (int frame = 0; frame < 2000; ++frame) {
            for (const InputEvent& e : window->pollEvents()) engine.post(e);
            const auto start = Clock::now();
            const double dt = std::min(0.25, std::chrono::duration<double>(start - last).count());
            last = start;
            const bool farmBefore = engine.scene().find("GUI2") != nullptr;
            engine.frame(dt, true);
            const auto drawing = Clock::now();
            window->draw(engine.drawList());
            window->present();
            const auto end = Clock::now();
            if (frame > 0 && ms(start, end) > worstMs) {
                worstMs = ms(start, end);
                worstAt = frame;
            }
            if (frame == 0) {
                firstShown = end;
                firstLoadingMs = ms(start, end);
            }
            if (!farmBefore && engine.scene().find("GUI2")) {
                barEnd = start;
                firstFarm = ms(start, end);
                firstFarmDraw = ms(drawing, end);
            }
            if (barEnd != Clock::time_point{} && interactive == Clock::time_point{}) ++framesAfter;
            if (interactive != Clock::time_point{}) {
                later.push_back(ms(drawing, end));
                if (later.size() >= 60) break;
            } else if (barEnd != Clock::time_point{} && game.interactive(engine)) {
                interactive = end;
            }
        }
        const double launch = ms(t0, firstShown) + ms(barEnd, interactive);
        beforeBar = ms(t0, firstShown);
        afterBar = ms(barEnd, interactive);
        farmFrames = framesAfter;
        std::sort(later.begin(), later.end());
        if (!later.empty()) laterDraw = later[later.size() / 2];
        bar = ms(firstShown, barEnd);
        state.SetIterationTime(launch / 1000.0);
        store->abandon();
        window.reset();
        std::filesystem::remove(copy);
        std::filesystem::remove(copy + "-wal");
        std::filesystem::remove(copy + "-shm");
    }
    state.counters["bar_ms"] = bar;
    state.counters["before_bar_ms"] = beforeBar;
    state.counters["after_bar_ms"] = afterBar;
    state.counters["farm_frames"] = farmFrames;
    state.counters["window_ms"] = windowMs;
    state.counters["first_farm_draw_ms"] = firstFarmDraw;
    state.counters["later_draw_median_ms"] = laterDraw;
    state.counters["worst_other_frame_ms"] = worstMs;
    state.counters["worst_other_frame_at"] = worstAt;
    state.counters["first_loading_frame_ms"] = firstLoadingMs;
    state.counters["first_farm_frame_ms"] = firstFarm;
    std::filesystem::remove(path);
}
BENCHMARK(WindowLaunchToInteractive)
    ->ArgName("ahead")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
} // namespace farm

BENCHMARK_MAIN();
