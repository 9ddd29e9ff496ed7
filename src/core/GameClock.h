// The game clock every timer saves, the one way to turn a saved clock into elapsed seconds, and the
// guard for catalogue indices read back from the store.
#pragma once

#include "platform/time/DeviceClock.h"

#include <cstddef>
#include <optional>

namespace farm::gameclock {

inline constexpr int kSecondsPerDay = 86400;

// Seconds in the calendar year `year`: 365 or 366 days.
int yearSeconds(int year);

// The game clock `TimeThuc`: day-of-year x 86400 + hour x 3600 + minute x 60 + second, with
// day-of-year 1 on 1 January. So 1 January 00:00:00 is 86400, 31 December 23:59:59 is 31622399
// (31708799 in a leap year). The day of the year is worked out from year, month and day (the
// `dayOfYear` field is not relied on). Throws std::invalid_argument for a moment that is not a
// valid date and time.
//
// The value counts from the start of the year, so it falls back by a whole year's seconds at the
// turn of the year, and a change of the device's local time (including daylight saving) shifts it by
// the same amount. It is saved as it is; elapsedSeconds() is what makes sense of it.
int timeThuc(const LocalDateTime& now);
// `TimeThuc` from one reading of the device's local date and time.
int timeThuc(const DeviceClock& clock);

// How many seconds passed between a saved `TimeThuc` and now, for every timer that is restored
// after a restart (crop plots, fruit trees, pens, the beehive, factories).
//
// The plain difference now - saved is corrected for the turn of the year: when the saved clock is
// more than half a year ahead of now (saved - now > half the length of the year that ended), the
// game was closed across 1 January, and the length of the year that ended (365 or 366 days, the
// year before now's) is added. A timer saved at 23:59:59 on 31 December and restored at 00:00:00
// on 1 January thus reads 1 second instead of minus a year.
//
// When the saved clock is ahead of now by half a year or less, the device clock was set back; the
// result is then negative, the time the clock went back, and a timer that subtracts it grows by
// as much (what the player gained by setting the clock forward is taken back). The clock holds no
// year, so an absence of a year or more cannot be told from a shorter one: for any clock the game
// saved, the result is below 366 days. A missing key read as 0 gives the whole current clock,
// which finishes any timer; a value no clock can reach counts as no time passed.
int elapsedSeconds(int savedTimeThuc, const LocalDateTime& now);
// The same with one reading of the device's local date and time.
int elapsedSeconds(int savedTimeThuc, const DeviceClock& clock);

// The same, told exactly with the moment the game last ran (`lastSeen`: the device's local date
// and time of the last frame of the previous run, saved every second). A timer's game clock was
// saved at or before that moment, so it is the latest moment of the year with that clock that is
// not after `lastSeen`, and the elapsed time is now minus that moment: an absence of a year or
// two counts as a year or two, 364 days as 364 days, the turn of the year as the seconds that
// passed, and a clock set back (now before `lastSeen`) as a negative count, as above. Without
// `lastSeen`, with one more than half a year after now (no clock the game saved), or with a
// saved clock no day of that year holds, it is the same as the plain elapsedSeconds() above.
int elapsedSeconds(int savedTimeThuc, const LocalDateTime& now, const std::optional<LocalDateTime>& lastSeen);

// Today's day of the year, 1 on 1 January (to 365 or 366 on 31 December), from the calendar date.
int dayOfYear(const LocalDateTime& now);

// How a saved day of the year (1..366, of the last hand-out or claim) stands to today, for what
// happens once per calendar day: the daily quests' hand-out and the login bonus. With d = today -
// saved, to which the length of the year that ended is added when d is below minus half that
// year (the year turned in between):
enum class CalendarDay {
    Same,    // d = 0: the same day
    Next,    // d = 1: the next calendar day, 31 December to 1 January included
    Missed,  // d >= 2, or a saved day outside 1..366 (no day the game saved)
    SetBack, // d < 0: the clock was set back; nothing changes
};
CalendarDay calendarDay(int savedDayOfYear, const LocalDateTime& now);
// The same with one reading of the device's local date and time.
CalendarDay calendarDay(int savedDayOfYear, const DeviceClock& clock);
// The rule told also with the seconds from the start of the saved day to now, as the manager
// measures them with the moment the game last ran (Manager::elapsedSince(saved x 86400)): a day
// the rule counts as missed but that lies ahead of now (1 January, then the clock set back to
// 31 December) was reached by setting the clock back, and changes nothing.
CalendarDay calendarDay(int savedDayOfYear, const LocalDateTime& now, int secondsSinceSavedDayBegan);

} // namespace farm::gameclock

namespace farm {

// A catalogue index read back from the store, checked against the catalogue's size: the index when
// 0 <= saved < count, otherwise nothing, and the caller treats the saved value as missing (never
// indexing past the catalogue). For example an "id"+plot naming crop 15 when there are 12 crops.
std::optional<int> catalogueIndex(int saved, std::size_t count);

} // namespace farm
