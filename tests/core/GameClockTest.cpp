// The game clock, elapsed time across restarts and the turn of the year, saved catalogue indices.
#include "core/GameClock.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

using namespace farm;
using gameclock::elapsedSeconds;
using gameclock::timeThuc;

namespace {

// Turns the text of a table row into a moment. A text that does not parse throws, so a typo in a
// row ends the test with that text in the error instead of comparing a default moment that was
// never meant.
LocalDateTime at(const char* text) {
    LocalDateTime t;
    if (!LocalDateTime::parse(text, t)) throw std::invalid_argument(std::string("bad moment ") + text);
    return t;
}

// Days count from 1 in the values checked here, so N * kDay is the midnight that begins day N: 1
// February, day 32, starts at 32 * kDay = 2764800.
constexpr int kDay = 86400;

} // namespace

// The expected count is the day of the year times 86400 plus the seconds since midnight. 1 January
// 01:02:03 gives 86400 + 3600 + 120 + 3 = 90123. A valid moment therefore never reads below 86400,
// and the last second of a leap year, 31708799, fits an int easily.
TEST(TimeThuc, CountsSecondsFromDayOneOfTheYear) {
    struct Case {
        const char* moment;
        int expected;
    };
    for (const Case& c : {
             Case{"2025-01-01T00:00:00", 86400}, Case{"2025-01-01T00:00:01", 86401},
             Case{"2025-01-01T01:02:03", 86400 + 3723}, Case{"2025-02-01T00:00:00", 32 * kDay},
             Case{"2025-03-01T00:00:00", 60 * kDay},
             Case{"2024-03-01T00:00:00", 61 * kDay}, // leap year: 29 February comes first
             Case{"2024-02-29T12:00:00", 60 * kDay + 43200}, Case{"2025-12-31T23:59:59", 365 * kDay + 86399},
             Case{"2024-12-31T23:59:59", 366 * kDay + 86399},
             Case{"2000-12-31T00:00:00", 366 * kDay}, // divisible by 400: leap
             Case{"2100-12-31T00:00:00", 365 * kDay}, // divisible by 100 only: not leap
         })
        EXPECT_EQ(timeThuc(at(c.moment)), c.expected) << c.moment;
}

// The six values fill the date and time but not dayOfYear. If timeThuc trusted that field, this
// moment would read as 1 January, 86400, instead of day 366, 31622400.
TEST(TimeThuc, UsesTheCalendarDateNotTheDayOfYearField) {
    LocalDateTime t{2024, 12, 31, 0, 0, 0}; // dayOfYear left at its default of 1
    EXPECT_EQ(timeThuc(t), 366 * kDay);
}

// Each moment has one field out of range: 29 February of a common year, month 13, month 0, hour
// 24, minute 60, second -1. They must be refused, because a count worked out from them would look
// like an ordinary saved clock.
TEST(TimeThuc, RefusesMomentsThatAreNotValid) {
    for (LocalDateTime bad : {LocalDateTime{2025, 2, 29, 0, 0, 0}, LocalDateTime{2025, 13, 1, 0, 0, 0},
                              LocalDateTime{2025, 0, 1, 0, 0, 0}, LocalDateTime{2025, 1, 1, 24, 0, 0},
                              LocalDateTime{2025, 1, 1, 0, 60, 0}, LocalDateTime{2025, 1, 1, 0, 0, -1}})
        EXPECT_THROW(timeThuc(bad), std::invalid_argument) << bad.toString();
}

TEST(TimeThuc, ReadsTheDeviceClockOnce) {
    FakeDeviceClock clock(at("2026-12-31T23:59:58"));
    EXPECT_EQ(timeThuc(clock), 365 * kDay + 86398);
    // 120 steps of 1/60 s make the 2 s from 23:59:58 to midnight. 1/60 has no exact binary form,
    // so the fake clock must still reach the full second; falling short would leave it at
    // 23:59:59. The reading drops from 31622398 to 86400.
    for (int i = 0; i < 120; ++i) clock.advance(1.0 / 60);
    EXPECT_EQ(timeThuc(clock), 86400) << "the clock falls back at the turn of the year";
}

// A saved clock holds no year, so after New Year it is larger than the present one. From
// 2024-12-31T23:59:59 to the next second the plain difference is 86400 - 31708799 = -31622399;
// adding the 366 days of 2024, 31622400, gives 1. With 365 days the result would be a day short.
TEST(ElapsedSeconds, AcrossTheTurnOfTheYearAddsTheLengthOfTheYearThatEnded) {
    struct Case {
        const char* saved;
        const char* now;
        int expected;
    };
    for (const Case& c : {
             Case{"2025-12-31T23:59:59", "2026-01-01T00:00:00", 1},
             Case{"2024-12-31T23:59:59", "2025-01-01T00:00:00", 1}, // leap year ended
             Case{"2023-12-31T23:59:59", "2024-01-01T00:00:00", 1}, // leap year begins
             Case{"2025-12-31T22:00:00", "2026-01-01T03:00:00", 5 * 3600},
             Case{"2024-12-30T12:00:00", "2025-01-02T12:00:00", 3 * kDay},
             Case{"2024-12-31T00:00:00", "2025-01-01T00:00:00", kDay},
             // Closed since autumn and opened in spring: still across one turn of the year.
             Case{"2025-10-01T00:00:00", "2026-02-01T00:00:00", (92 + 31) * kDay},
         }) {
        // The saved side is reduced to its count, as a save would hold it, while now stays a full
        // date: its year tells which year ended and so whether 365 or 366 days are added.
        const int elapsed = elapsedSeconds(timeThuc(at(c.saved)), at(c.now));
        EXPECT_EQ(elapsed, c.expected) << c.saved << " -> " << c.now;
        // Second check on the hand-written numbers: civilSeconds tells the years apart, so its
        // plain difference needs no correction at the turn of the year.
        EXPECT_EQ(elapsed, at(c.now).civilSeconds() - at(c.saved).civilSeconds())
            << c.saved << " -> " << c.now;
    }
}

// When now is not behind the saved clock, no year length is added however large the gap is. The
// last row spans 365 days less a second, far beyond half a year, and still counts as it stands.
TEST(ElapsedSeconds, WithinOneYearIsThePlainDifference) {
    struct Case {
        const char* saved;
        const char* now;
        int expected;
    };
    for (const Case& c : {
             Case{"2025-06-15T10:00:00", "2025-06-15T10:00:00", 0},
             Case{"2025-06-15T10:00:00", "2025-06-15T10:00:30", 30},
             Case{"2025-02-28T23:00:00", "2025-03-01T01:00:00", 2 * 3600},
             Case{"2024-02-28T23:00:00", "2024-03-01T01:00:00", kDay + 2 * 3600},
             Case{"2025-01-01T00:00:00", "2025-12-31T23:59:59", 365 * kDay - 1},
         })
        EXPECT_EQ(elapsedSeconds(timeThuc(at(c.saved)), at(c.now)), c.expected) << c.saved << " -> " << c.now;
}

TEST(ElapsedSeconds, AClockSetBackGivesTheTimeItWentBackAsANegativeCount) {
    // Saved ahead of now by half a year or less: the device clock went back (or daylight saving
    // ended). Timers that subtract the result grow by the time the clock went back.
    struct Case {
        const char* saved;
        const char* now;
        int expected;
    };
    // The last row sits just inside the limit: 31 December is day 365 and 2 July is day 183, so
    // the saved clock is 182 days ahead. Half of 2024, the year before now, is 183 days, so the
    // result stays negative.
    for (const Case& c : {Case{"2025-06-15T10:00:00", "2025-06-15T09:00:00", -3600},
                          Case{"2025-10-26T02:30:00", "2025-10-26T02:10:00", -1200},
                          Case{"2025-12-31T00:00:00", "2025-07-02T00:00:00", -182 * kDay}})
        EXPECT_EQ(elapsedSeconds(timeThuc(at(c.saved)), at(c.now)), c.expected) << c.saved << " -> " << c.now;
}

TEST(ElapsedSeconds, HalfAYearIsTheBoundaryBetweenASetBackClockAndANewYear) {
    // Now is 1 July 2025 00:00:00; the year that ended, 2024, had 366 days, half of it 183 days.
    const LocalDateTime now = at("2025-07-01T00:00:00");
    const int nowClock = timeThuc(now);
    // Now is day 182, so the saved clock stands at day 365. The limit itself belongs to the
    // set-back side.
    EXPECT_EQ(elapsedSeconds(nowClock + 183 * kDay, now), -183 * kDay)
        << "exactly half a year ahead: set back";
    // One second further and the year length comes in: -(183 days + 1 s) + 366 days = 183 days - 1
    // s. The result jumps from about minus to about plus half a year across this single second.
    EXPECT_EQ(elapsedSeconds(nowClock + 183 * kDay + 1, now), 183 * kDay - 1) << "more: a new year";
}

// Three values no real moment gives. 0 lies below any real clock, so the plain difference, 60 *
// 86400 = 5184000, comes back. The largest int would give a huge negative count even after adding
// a year, and 0 is expected instead. The smallest int would need 2152667648, more than an int
// holds, so the result stops at the largest int.
TEST(ElapsedSeconds, ValuesTheGameNeverSavedDoNotOverflow) {
    const LocalDateTime now = at("2025-03-01T00:00:00");
    EXPECT_EQ(elapsedSeconds(0, now), timeThuc(now)) << "a missing key finishes the timer";
    EXPECT_EQ(elapsedSeconds(std::numeric_limits<int>::max(), now), 0);
    EXPECT_EQ(elapsedSeconds(std::numeric_limits<int>::min(), now), std::numeric_limits<int>::max());
}

// Here `seen` is a full date, so the years between it and now are known. The expected values add
// two legs, saved to seen and seen to now: 1 March to 30 November is 274 days, on to 1 February 63
// more, together 337. Either leg may be negative: -12 s and then +5 s give -7.
TEST(ElapsedSeconds, TheMomentLastSeenTellsLongAbsencesTheYearsEndAndASetBackClockApart) {
    // A timer saved at `saved`, the game's last frame at `seen`, opened again at `now`.
    struct Case {
        const char* what;
        const char* saved;
        const char* seen;
        const char* now;
        long long expected;
    };
    for (const Case& c : {
             Case{"the same day", "2026-06-10T09:00:00", "2026-06-10T09:00:00", "2026-06-10T15:30:00",
                  6 * 3600 + 1800},
             Case{"across the year's end", "2026-12-31T23:59:59", "2026-12-31T23:59:59",
                  "2027-01-01T00:00:00", 1},
             Case{"364 days away", "2026-12-25T12:00:00", "2026-12-25T12:00:00", "2027-12-24T12:00:00",
                  364LL * kDay},
             Case{"exactly a year", "2026-06-10T09:00:00", "2026-06-10T09:00:00", "2027-06-10T09:00:00",
                  365LL * kDay},
             Case{"two years", "2026-06-10T09:00:00", "2026-06-10T09:00:00", "2028-06-10T09:00:00",
                  731LL * kDay}, // 2028 is a leap year
             Case{"the clock set back an hour", "2026-06-10T09:00:00", "2026-06-10T09:00:00",
                  "2026-06-10T08:00:00", -3600},
             Case{"saved long before the last run ended", "2026-03-01T00:00:00", "2026-11-30T00:00:00",
                  "2027-02-01T00:00:00", 337LL * kDay},
             Case{"saved last year, seen this year", "2026-12-31T10:00:00", "2027-01-02T10:00:00",
                  "2027-01-03T10:00:00", 3LL * kDay},
             // Saved, then the clock set back 12 s while the game ran, then closed and opened 5 s later.
             Case{"the clock set back while it ran", "2026-06-10T09:00:12", "2026-06-10T09:00:00",
                  "2026-06-10T09:00:05", -7},
             Case{"the clock set back a day while it ran", "2026-06-10T09:00:00", "2026-06-09T09:00:00",
                  "2026-06-09T10:00:00", -23 * 3600},
         }) {
        const int elapsed = elapsedSeconds(timeThuc(at(c.saved)), at(c.now), at(c.seen));
        EXPECT_EQ(elapsed, c.expected) << c.what;
    }
}

// Without a usable last moment the result is the one the two-argument form gives. A `seen` years
// ahead of now is dropped, whereas the hour or so by which a clock was set back in the rows above
// is believed. A saved 0 still yields the full count of now, here 161 days and 12 hours, even with
// a believable `seen`.
TEST(ElapsedSeconds, AnUnbelievableMomentLastSeenFallsBackOnTheClockAlone) {
    const LocalDateTime now = at("2026-06-10T12:00:00");
    const int saved = timeThuc(at("2026-06-10T11:00:00"));
    EXPECT_EQ(elapsedSeconds(saved, now, std::nullopt), 3600);
    EXPECT_EQ(elapsedSeconds(saved, now, at("2030-01-01T00:00:00")), 3600) << "years after now";
    EXPECT_EQ(elapsedSeconds(0, now, at("2026-06-10T11:00:00")), timeThuc(now)) << "a missing clock";
}

TEST(DayOfYear, CountsFromOneOnTheFirstOfJanuary) {
    EXPECT_EQ(gameclock::dayOfYear(at("2026-01-01T00:00:00")), 1);
    // 31 days of January plus 4. One second before midnight still belongs to the day that is
    // ending.
    EXPECT_EQ(gameclock::dayOfYear(at("2026-02-04T23:59:59")), 35);
    EXPECT_EQ(gameclock::dayOfYear(at("2026-12-31T12:00:00")), 365);
    EXPECT_EQ(gameclock::dayOfYear(at("2024-12-31T12:00:00")), 366);
}

TEST(CalendarDay, TellsTheSameDayTheNextAMissedOneAndAClockSetBack) {
    using gameclock::CalendarDay;
    struct Case {
        const char* why;
        int saved; // a day of the year as saved
        const char* now;
        CalendarDay expected;
    };
    // Drops the year and the time of day, so a row passes on just the day number a save holds.
    auto day = [](const char* moment) { return gameclock::dayOfYear(at(moment)); };
    // The rows near half a year follow the same rule as elapsedSeconds. Day 365 back to day 183 is
    // 182 days and reads as set back; back to day 152 is 213 days and reads as a new year, 152
    // days on. Stored 0 seen on 1 January differs by one, yet must not pass for the next day,
    // since no calendar has a day 0.
    const Case cases[] = {
        {"the same day, later", day("2026-06-10T08:00:00"), "2026-06-10T23:59:59", CalendarDay::Same},
        {"the next day, a minute later", day("2026-06-10T23:59:00"), "2026-06-11T00:00:00",
         CalendarDay::Next},
        {"two days on", day("2026-06-10T12:00:00"), "2026-06-12T00:00:00", CalendarDay::Missed},
        {"31 Dec to 1 Jan, common year", day("2026-12-31T22:00:00"), "2027-01-01T08:00:00",
         CalendarDay::Next},
        {"31 Dec to 1 Jan, leap year", day("2024-12-31T22:00:00"), "2025-01-01T08:00:00", CalendarDay::Next},
        {"30 Dec of a leap year to 1 Jan", day("2024-12-30T12:00:00"), "2025-01-01T08:00:00",
         CalendarDay::Missed},
        {"31 Dec to 2 Jan", day("2026-12-31T12:00:00"), "2027-01-02T08:00:00", CalendarDay::Missed},
        {"28 Feb to 1 Mar of a leap year", day("2024-02-28T12:00:00"), "2024-03-01T08:00:00",
         CalendarDay::Missed},
        {"28 Feb to 1 Mar of a common year", day("2026-02-28T12:00:00"), "2026-03-01T08:00:00",
         CalendarDay::Next},
        {"one day back", day("2026-06-10T12:00:00"), "2026-06-09T12:00:00", CalendarDay::SetBack},
        {"1 Jan back to 31 Dec: the day alone reads 364 days on", day("2027-01-01T12:00:00"),
         "2026-12-31T12:00:00", CalendarDay::Missed},
        {"half a year back", day("2026-12-31T12:00:00"), "2026-07-02T12:00:00", CalendarDay::SetBack},
        {"more than half a year back is a turned year", day("2026-12-31T12:00:00"), "2026-06-01T12:00:00",
         CalendarDay::Missed},
        {"stored 0", 0, "2026-01-01T00:00:00", CalendarDay::Missed},
        {"stored 400", 400, "2026-06-10T12:00:00", CalendarDay::Missed},
        {"stored negative", -1, "2026-01-01T00:00:00", CalendarDay::Missed},
    };
    for (const Case& c : cases) EXPECT_EQ(gameclock::calendarDay(c.saved, at(c.now)), c.expected) << c.why;
}

TEST(CalendarDay, TheMomentLastSeenTellsAClockSetBackAcrossTheYearFromAYearAway) {
    using gameclock::CalendarDay;
    struct Case {
        const char* why;
        const char* saved; // the claim, also the last moment the game ran
        const char* now;
        CalendarDay expected;
    };
    const Case cases[] = {
        {"1 Jan, then back to 31 Dec", "2027-01-01T12:00:00", "2026-12-31T12:00:00", CalendarDay::SetBack},
        {"1 Jan, then 31 Dec of that year", "2027-01-01T12:00:00", "2027-12-31T12:00:00",
         CalendarDay::Missed},
        {"31 Dec, then 1 Jan", "2026-12-31T12:00:00", "2027-01-01T08:00:00", CalendarDay::Next},
        {"a week away", "2026-06-10T12:00:00", "2026-06-17T08:00:00", CalendarDay::Missed},
        {"one day back", "2026-06-10T12:00:00", "2026-06-09T08:00:00", CalendarDay::SetBack},
    };
    for (const Case& c : cases) {
        const int saved = gameclock::dayOfYear(at(c.saved));
        // saved * kDay is the midnight that began the saved day, while `seen` is the exact hour.
        // For 1 January 12:00 set back to 31 December 12:00 the legs are +12 h and -24 h, so
        // `since` is -12 h. Its sign is what separates a clock set back from an absence of 364
        // days, which the day numbers alone cannot do.
        const int since = elapsedSeconds(saved * kDay, at(c.now), at(c.saved));
        EXPECT_EQ(gameclock::calendarDay(saved, at(c.now), since), c.expected) << c.why;
    }
    // The negative elapsed time would point to a clock set back, but the range check on the stored
    // day has to win over it.
    EXPECT_EQ(gameclock::calendarDay(400, at("2026-06-10T12:00:00"), -5), CalendarDay::Missed)
        << "a stored day no calendar has stays missed";
}

TEST(CatalogueIndex, AnIndexOutsideItsCatalogueReadsAsMissing) {
    struct Case {
        int saved;
        std::size_t count;
        std::optional<int> expected;
    };
    // Valid indices run from 0 to count - 1: 11 of 12 reads back, 12 of 12 does not, and an empty
    // catalogue has no valid index, not even 0.
    for (const Case& c :
         {Case{0, 12, 0}, Case{11, 12, 11}, Case{12, 12, std::nullopt}, Case{-1, 12, std::nullopt},
          Case{0, 0, std::nullopt}, Case{std::numeric_limits<int>::max(), 12, std::nullopt}})
        EXPECT_EQ(catalogueIndex(c.saved, c.count), c.expected) << c.saved << " of " << c.count;
}
