// The cost of timed routines on the main loop: 1,000 routines, each waking once a game second.
//
// Every routine is the shape the farm's timers have: `for (;;) { co_await wait(1.0); ... }`. The
// loop ticks at 60 frames per second of game time (the clock advances 1/60 s a frame; no sleeping),
// so each routine is resumed once every 60 frames. Two layouts:
//  - staggered: the routines were started over one second, so about 17 are due each frame (a farm
//    whose plots were planted at different moments);
//  - aligned: all were started in the same frame, so all 1,000 are due in one frame of 60 and none in
//    the other 59 (a farm loaded at start, every timer begun at once).
// One benchmark iteration is one frame (clock advance and Scheduler::tick); counters give the
// median, p99 and worst frame in microseconds, and the resumes per frame. Start and stop are timed
// per routine: start (runs it up to its first wait), stop by handle, and stop by owner.
#include "platform/time/FrameClock.h"
#include "platform/time/Routine.h"
#include "platform/time/Scheduler.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using farm::FrameClock;
using farm::Routine;
using farm::RoutineHandle;
using farm::Scheduler;
using Clock = std::chrono::steady_clock;

constexpr int kRoutines = 1000;
constexpr int kFramesPerSecond = 60;
constexpr double kFrame = 1.0 / kFramesPerSecond;

std::int64_t resumes = 0; // every routine counts its wake-ups, so the work cannot be optimised away

Routine everySecond() {
    for (;;) {
        co_await farm::wait(1.0);
        ++resumes;
    }
}

double percentile(const std::vector<double>& sorted, double q) {
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::min(sorted.size() - 1, rank == 0 ? 0 : rank - 1)];
}

void reportFrames(benchmark::State& state, std::vector<double>& micros, std::int64_t resumed) {
    std::sort(micros.begin(), micros.end());
    double sum = 0;
    for (double m : micros) sum += m;
    state.counters["mean_us"] = sum / static_cast<double>(micros.size());
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["worst_us"] = micros.back();
    state.counters["resumes_per_frame"] = static_cast<double>(resumed) / static_cast<double>(micros.size());
}

void BM_Tick1000Routines(benchmark::State& state, bool aligned) {
    FrameClock clock;
    Scheduler scheduler(clock);
    for (int r = 0; r < kRoutines; ++r) {
        // Staggered: start a share of the routines each frame over one second of game time.
        if (!aligned && r > 0 && r % (kRoutines / kFramesPerSecond + 1) == 0) {
            clock.advance(kFrame);
            scheduler.tick();
        }
        scheduler.start(everySecond());
    }
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    const std::int64_t resumesBefore = resumes;
    for (auto _ : state) {
        const auto start = Clock::now();
        clock.advance(kFrame);
        scheduler.tick();
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
    }
    reportFrames(state, micros, resumes - resumesBefore);
    state.counters["routines"] = static_cast<double>(scheduler.count());
}

// Starts 1,000 routines, then stops them one by one by handle; per-routine costs as counters.
void BM_StartStop1000Routines(benchmark::State& state) {
    FrameClock clock;
    Scheduler scheduler(clock);
    std::vector<RoutineHandle> handles(kRoutines);
    double startSeconds = 0, stopSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (auto& h : handles) h = scheduler.start(everySecond());
        const auto t1 = Clock::now();
        for (const auto& h : handles) scheduler.stop(h);
        const auto t2 = Clock::now();
        startSeconds += std::chrono::duration<double>(t1 - t0).count();
        stopSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    const double n = static_cast<double>(state.iterations()) * kRoutines;
    state.counters["start_ns_per_routine"] = startSeconds * 1e9 / n;
    state.counters["stop_ns_per_routine"] = stopSeconds * 1e9 / n;
}

// A node dying stops its routines through its owner id: 100 nodes with 10 routines each.
void BM_StopByOwner1000Routines(benchmark::State& state) {
    FrameClock clock;
    Scheduler scheduler(clock);
    constexpr int kOwners = 100;
    double stopSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int r = 0; r < kRoutines; ++r) scheduler.start(everySecond(), 1 + r % kOwners);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        for (std::uint64_t owner = 1; owner <= kOwners; ++owner) scheduler.stopOwner(owner);
        const auto t1 = Clock::now();
        stopSeconds += std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["stop_ns_per_routine"] =
        stopSeconds * 1e9 / (static_cast<double>(state.iterations()) * kRoutines);
    state.counters["stop_us_per_owner"] =
        stopSeconds * 1e6 / (static_cast<double>(state.iterations()) * kOwners);
}

// 6,000 frames: 100 seconds of game time, each routine resumed 100 times.
BENCHMARK_CAPTURE(BM_Tick1000Routines, staggered, false)
    ->Iterations(6000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Tick1000Routines, aligned, true)
    ->Iterations(6000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartStop1000Routines)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StopByOwner1000Routines)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
