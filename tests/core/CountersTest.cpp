// Saturating counters and the timers' saved keys.
#include "core/Counters.h"

#include "core/Keys.h"
#include "platform/store/MemoryStore.h"

#include <gtest/gtest.h>

#include <limits>

using namespace farm;

namespace {

// Checks counter arithmetic that stops at the ends of an int instead of wrapping, first on bare
// numbers and then through a store. addToCounter reads a key, adds with the same ceiling and
// writes the result back. saveTimer writes a pair of keys, the seconds and a clock value, and its
// last argument picks the clock key.
constexpr int kTop = std::numeric_limits<int>::max(), kBottom = std::numeric_limits<int>::min();

TEST(Counters, ArithmeticHoldsToTheRangeOfASavedInt) {
    struct Case {
        int a, b, sum, difference, product;
    };
    // The least int times -1 is one more than the greatest, so even a sign change has to saturate.
    for (const Case& c : {Case{2, 3, 5, -1, 6}, Case{kTop, 1, kTop, kTop - 1, kTop},
                          Case{kBottom, -1, kBottom, kBottom + 1, kTop}, Case{kTop, kTop, kTop, 0, kTop},
                          Case{kBottom, kTop, -1, kBottom, kBottom}, Case{-7, 0, -7, -7, 0}}) {
        EXPECT_EQ(saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(saturatingSub(c.a, c.b), c.difference) << c.a << " - " << c.b;
        EXPECT_EQ(saturatingMul(c.a, c.b), c.product) << c.a << " x " << c.b;
    }
}

TEST(Counters, AddToCounterReadsAddsAndWritesBack) {
    MemoryStore store;
    EXPECT_EQ(addToCounter(store, "slnongsan2", 3), 3) << "a missing counter counts from 0";
    store.setInt("slnv4", kTop - 1);
    EXPECT_EQ(addToCounter(store, "slnv4", 5), kTop);
    EXPECT_EQ(store.getInt("slnv4"), kTop);
}

TEST(Counters, ATimerSavesItsSecondsAndItsClockTogether) {
    MemoryStore store;
    saveTimer(store, "odat3", 57, 1234567);
    EXPECT_EQ(store.getInt(keys::time("odat3")), 57);
    EXPECT_EQ(store.getInt(keys::timethuc("odat3")), 1234567);
    saveTimer(store, "chuong10", 9, 42, TimerClock::timethoat);
    EXPECT_EQ(store.getInt(keys::time("chuong10")), 9);
    EXPECT_EQ(store.getInt(keys::timethoat("chuong10")), 42);
    // The pair written for one clock must leave the other clock's key absent, not zero.
    EXPECT_FALSE(store.has(keys::timethuc("chuong10")));
}

} // namespace
