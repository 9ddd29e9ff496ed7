// Local date and time: parsing, calendar arithmetic, the fake clock advancing with game time.
#include "platform/time/DeviceClock.h"

#include <gtest/gtest.h>

using namespace farm;

TEST(LocalDateTime, ParsesValidMomentsAndRejectsOthers) {
    LocalDateTime t;
    ASSERT_TRUE(LocalDateTime::parse("2026-12-31T23:59:58", t));
    EXPECT_EQ(t.dayOfYear, 365);
    ASSERT_TRUE(LocalDateTime::parse("2024-12-31T00:00:00", t));
    EXPECT_EQ(t.dayOfYear, 366) << "leap year";
    // Each text breaks one thing: 2026 is no leap year, month 13, hour 24, a space for the T, a
    // trailing Z, then text with no date at all and an empty string.
    for (const char* bad : {"2026-02-29T00:00:00", "2026-13-01T00:00:00", "2026-01-01T24:00:00",
                            "2026-01-01 00:00:00", "2026-01-01T00:00:00Z", "yesterday", ""})
        EXPECT_FALSE(LocalDateTime::parse(bad, t)) << bad;
}

TEST(LocalDateTime, CivilSecondsRoundTrip) {
    for (const char* s : {"1970-01-01T00:00:00", "2000-02-29T12:34:56", "2026-12-31T23:59:59"}) {
        LocalDateTime t;
        ASSERT_TRUE(LocalDateTime::parse(s, t));
        // The text must come back exactly, so the two conversions have to undo each other at the
        // epoch itself, on a leap day and in the last second of a year.
        EXPECT_EQ(LocalDateTime::fromCivilSeconds(t.civilSeconds()).toString(), s);
    }
}

TEST(FakeDeviceClock, AdvancesAcrossTheTurnOfTheYear) {
    LocalDateTime start;
    ASSERT_TRUE(LocalDateTime::parse("2026-12-31T23:59:58", start));
    FakeDeviceClock clock(start, "vi");
    // 180 steps of 1/60 make three seconds, so 23:59:58 ends at 00:00:01. The step has no exact
    // binary form, so the clock must not lose a second to rounding in the sum.
    for (int i = 0; i < 180; ++i) clock.advance(1.0 / 60);
    LocalDateTime now = clock.now();
    EXPECT_EQ(now.toString(), "2027-01-01T00:00:01");
    EXPECT_EQ(now.dayOfYear, 1);
    EXPECT_EQ(clock.language(), "vi");
}
