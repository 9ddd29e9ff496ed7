// Contact step cost on a farm of static diamond plots with one or more dragged tools moving over it.
//
// Each iteration is one frame's ContactSystem::step: collecting the areas from the scene tree,
// rebuilding the grid of static areas, testing the moving areas and raising the events. The tools
// sweep the farm in a loop, so plots keep entering and leaving as in a sowing or harvest drag.
// Arguments: plots, moving areas, plain child nodes per plot (a plot's sprites, which the step
// walks past). Counters: exact outline tests and contacts per step, events raised per step.
#include "platform/contact/ContactSystem.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace farm;

struct Counter : Component {
    long* events;
    explicit Counter(long* e) : events(e) {}
    void onContactEnter(Node&) override { ++*events; }
    void onContactExit(Node&) override { ++*events; }
};

void ContactStep(benchmark::State& state) {
    const int plots = static_cast<int>(state.range(0));
    const int movers = static_cast<int>(state.range(1));
    const int children = static_cast<int>(state.range(2));

    FrameClock clock;
    Scheduler sched{clock};
    Scene scene{clock, sched};
    ContactSystem contacts;
    long events = 0;

    // A square isometric farm of 2 x 1 cells under one grid node, as the game lays plots out.
    Node& farm = scene.create("farm");
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(plots))));
    for (int i = 0; i < plots; ++i) {
        const int x = i % side, z = i / side;
        Node& plot = scene.create("odat" + std::to_string(i), &farm);
        plot.setLocalPosition({static_cast<float>(x - z), (x + z) * 0.5f, 0});
        plot.add<ContactArea>(ContactShape::diamond(2, 1), "odat");
        plot.add<Counter>(&events);
        for (int c = 0; c < children; ++c) scene.create("sprite", &plot);
    }
    std::vector<Node*> tools;
    for (int m = 0; m < movers; ++m) {
        Node& tool = scene.create("tool" + std::to_string(m));
        tool.add<ContactArea>(ContactShape::circle(0.3f), "liem", true);
        tool.add<Counter>(&events);
        tools.push_back(&tool);
    }
    scene.update(0); // starts every component

    long frame = 0;
    std::size_t tests = 0, touching = 0;
    for (auto _ : state) {
        // Each tool walks its own row of the farm, a fifth of a cell per frame, and wraps.
        for (int m = 0; m < movers; ++m) {
            const float t = static_cast<float>((frame * 0.2 + m * 7.3)) / side;
            const float u = t - std::floor(t);
            const float x = u * side, z = static_cast<float>((m * 5) % side) + 0.5f;
            tools[m]->setLocalPosition({x - z, (x + z) * 0.5f, 0});
        }
        contacts.step(scene);
        tests += contacts.stats().exactTests;
        touching += contacts.stats().contacts;
        ++frame;
    }
    const double frames = static_cast<double>(frame);
    state.counters["exact_tests"] = static_cast<double>(tests) / frames;
    state.counters["contacts"] = static_cast<double>(touching) / frames;
    state.counters["events"] = static_cast<double>(events) / frames;
    state.counters["nodes"] = static_cast<double>(scene.nodeCount());
}

BENCHMARK(ContactStep)
    ->ArgNames({"plots", "moving", "children"})
    ->Args({1000, 1, 0})
    ->Args({1000, 8, 0})
    ->Args({5000, 1, 0})
    ->Args({5000, 8, 0})
    ->Args({1000, 1, 3})
    ->Args({1000, 0, 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
