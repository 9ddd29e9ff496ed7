// The generated farm of 1,000 structures played for a minute of game time: every saved key at the
// end is the one recorded in data/minute-1000.txt, so a change to how the farm's frame, timers or
// saving work that alters what the game saves shows here. The moment compared is 0.9 s past a whole
// second, after every restored timer (their first ticks spread over most of a second) has ticked
// the same number of times. Set FARM_WRITE_GOLDEN=1 to record the file again after a change that is
// meant to alter the saved game.
#include "FarmGenerator.h"

#include "core/Keys.h"
#include "game/FarmScreen.h"
#include "platform/engine/Engine.h"
#include "platform/store/MemoryStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace farm {
namespace {

const std::string kContent = FARM_CONTENT_DIR;
const std::string kGolden = std::string(FARM_FARMGEN_DATA) + "/minute-1000.txt";

LocalDateTime moment() {
    LocalDateTime at;
    LocalDateTime::parse("2026-06-01T08:00:00", at);
    return at;
}

std::vector<std::string> lines(const PrefStore& store) {
    std::vector<std::string> out;
    for (const PrefEntry& e : store.entries()) {
        char value[64];
        std::string line = e.key;
        if (e.type == PrefType::Int) {
            line += " int " + std::to_string(e.i);
        } else if (e.type == PrefType::Float) {
            std::snprintf(value, sizeof value, "%.9g", double(e.f));
            line += std::string(" float ") + value;
        } else {
            line += " string " + e.s;
        }
        out.push_back(line);
    }
    return out;
}

struct PlayedFarm {
    MemoryStore store;
    FakeDeviceClock device{moment(), "vi"};
    Engine engine{store, device};
    FarmScreen screen{kContent};
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.frame(1.0 / 60, false);
            device.advance(1.0 / 60);
        }
    }
};

TEST(BigFarm, AMinuteOnTheThousandFarmSavesWhatItAlwaysSaved) {
    PlayedFarm farm;
    const farmgen::Result made =
        farmgen::generate(kContent, farmgen::Mix::ofStructures(1000), moment(), farm.store);
    ASSERT_TRUE(made.fits);
    ASSERT_EQ(made.mix.total(), 1000);
    const std::string plot = keys::names::odat(105), factory = keys::names::nhamay(0, 3);
    const int plotClock = farm.store.getInt(keys::timethuc(plot));
    const int factoryClock = farm.store.getInt(keys::timethuc(factory));
    farm.screen.build(farm.engine);
    farm.frames(61 * 60 + 54); // 61.9 s
    const std::vector<std::string> after = lines(farm.store);
    // The minute did what a minute does: the timers ticked 61 times and saved each tick.
    EXPECT_EQ(farm.store.getInt(keys::timethuc(plot)), plotClock + 61);
    EXPECT_EQ(farm.store.getInt(keys::timethuc(factory)), factoryClock + 61);
    if (const char* w = std::getenv("FARM_WRITE_GOLDEN"); w && std::string(w) == "1") {
        std::ofstream out(kGolden);
        for (const std::string& l : after) out << l << "\n";
        GTEST_SKIP() << "recorded " << kGolden;
    }
    std::ifstream in(kGolden);
    ASSERT_TRUE(in) << kGolden;
    std::vector<std::string> expected;
    for (std::string l; std::getline(in, l);) expected.push_back(l);
    // Compared line by line so that a failure names the keys that differ.
    std::size_t shown = 0;
    for (std::size_t i = 0, j = 0; i < expected.size() || j < after.size();) {
        const std::string* e = i < expected.size() ? &expected[i] : nullptr;
        const std::string* a = j < after.size() ? &after[j] : nullptr;
        if (e && a && *e == *a) {
            ++i, ++j;
            continue;
        }
        const std::string ek = e ? e->substr(0, e->find(' ')) : std::string();
        const std::string ak = a ? a->substr(0, a->find(' ')) : std::string();
        if (shown++ < 20)
            ADD_FAILURE() << "recorded: " << (e ? *e : "(none)") << "\n     now: " << (a ? *a : "(none)");
        if (e && (!a || ek <= ak)) ++i;
        if (a && (!e || ak <= ek)) ++j;
    }
    EXPECT_EQ(shown, 0u) << "keys that differ from " << kGolden;
}

// Counts, frame by frame, the timer keys ("time", "timethuc", "timethoat" + name) each commit writes.
class TimerWrites final : public PrefStore {
public:
    std::vector<int> perFrame;
    void commitFrame() override {
        int n = 0;
        for (const std::string& key : changedKeys()) n += key.rfind("time", 0) == 0;
        perFrame.push_back(n);
        clearPendingChanges();
    }
    void flush() override { commitFrame(); }
};

TEST(BigFarm, RestoredTimersTickAFewAFrameNotAllInOne) {
    TimerWrites store;
    farmgen::generate(kContent, farmgen::Mix::ofStructures(1000), moment(), store);
    FakeDeviceClock device{moment(), "vi"};
    Engine engine{store, device};
    FarmScreen screen{kContent};
    screen.build(engine);
    for (int i = 0; i < 5 * 60; ++i) {
        engine.frame(1.0 / 60, false);
        device.advance(1.0 / 60);
    }
    // Seconds 2 to 4: some 950 timers tick, each writing two keys, once a second.
    const std::vector<int> frames(store.perFrame.end() - 3 * 60, store.perFrame.end());
    int total = 0, busiest = 0, framesTicking = 0;
    for (int n : frames) {
        total += n;
        busiest = std::max(busiest, n);
        framesTicking += n > 0;
    }
    EXPECT_GT(total, 3 * 1800);
    EXPECT_LT(busiest, 120) << "the timers tick together";
    EXPECT_GE(framesTicking, 3 * 40);
}

} // namespace
} // namespace farm
