// The game clock and elapsed time across restarts and the turn of the year.
#include "core/GameClock.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace farm::gameclock {

namespace {

bool leap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap(year) ? 29 : days[month - 1];
}

} // namespace

int yearSeconds(int year) {
    return (leap(year) ? 366 : 365) * kSecondsPerDay;
}

int timeThuc(const LocalDateTime& now) {
    if (now.month < 1 || now.month > 12 || now.day < 1 || now.day > daysInMonth(now.year, now.month) ||
        now.hour < 0 || now.hour > 23 || now.minute < 0 || now.minute > 59 || now.second < 0 ||
        now.second > 59)
        throw std::invalid_argument("the game clock needs a valid local date and time, got " +
                                    now.toString());
    int dayOfYear = now.day;
    for (int m = 1; m < now.month; ++m) dayOfYear += daysInMonth(now.year, m);
    return dayOfYear * kSecondsPerDay + now.hour * 3600 + now.minute * 60 + now.second;
}

int timeThuc(const DeviceClock& clock) {
    return timeThuc(clock.now());
}

int elapsedSeconds(int savedTimeThuc, const LocalDateTime& now) {
    const std::int64_t current = timeThuc(now);
    std::int64_t elapsed = current - savedTimeThuc; // 64 bits: the saved value may be anything
    const std::int64_t endedYear = yearSeconds(now.year - 1);
    if (-elapsed > endedYear / 2) elapsed += endedYear;
    // Still more than half a year ahead: no clock the game saved; it counts as no time passed.
    if (-elapsed > endedYear / 2) elapsed = 0;
    return static_cast<int>(
        std::clamp<std::int64_t>(elapsed, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int elapsedSeconds(int savedTimeThuc, const DeviceClock& clock) {
    return elapsedSeconds(savedTimeThuc, clock.now());
}

int elapsedSeconds(int savedTimeThuc, const LocalDateTime& now,
                   const std::optional<LocalDateTime>& lastSeen) {
    if (!lastSeen) return elapsedSeconds(savedTimeThuc, now);
    const std::int64_t nowAt = now.civilSeconds(), seenAt = lastSeen->civilSeconds();
    if (seenAt - nowAt > yearSeconds(now.year - 1) / 2) return elapsedSeconds(savedTimeThuc, now);
    // The moment in `year` whose game clock is the saved one, or nothing when that year has no such day.
    auto momentIn = [&](int year) -> std::optional<std::int64_t> {
        if (savedTimeThuc < kSecondsPerDay || savedTimeThuc >= yearSeconds(year) + kSecondsPerDay)
            return std::nullopt;
        return LocalDateTime{year, 1, 1, 0, 0, 0}.civilSeconds() + savedTimeThuc - kSecondsPerDay;
    };
    // Timers save in the same frames as the last-seen moment, or before it; but a clock set back
    // while the game ran leaves a timer saved before that a little after it (the last moment seen
    // is the set-back clock's): that is still this year. Only a moment more than half a year after
    // it is last year's (a timer saved in December, seen in January).
    std::optional<std::int64_t> saved = momentIn(lastSeen->year);
    if (!saved || *saved > seenAt + yearSeconds(lastSeen->year - 1) / 2) saved = momentIn(lastSeen->year - 1);
    if (!saved) return elapsedSeconds(savedTimeThuc, now);
    return static_cast<int>(std::clamp<std::int64_t>(nowAt - *saved, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

int dayOfYear(const LocalDateTime& now) {
    return timeThuc(now) / kSecondsPerDay;
}

CalendarDay calendarDay(int savedDayOfYear, const LocalDateTime& now) {
    if (savedDayOfYear < 1 || savedDayOfYear > 366) return CalendarDay::Missed;
    int d = dayOfYear(now) - savedDayOfYear;
    const int endedYear = yearSeconds(now.year - 1) / kSecondsPerDay;
    if (2 * d < -endedYear) d += endedYear;
    if (d < 0) return CalendarDay::SetBack;
    if (d == 0) return CalendarDay::Same;
    return d == 1 ? CalendarDay::Next : CalendarDay::Missed;
}

CalendarDay calendarDay(int savedDayOfYear, const DeviceClock& clock) {
    return calendarDay(savedDayOfYear, clock.now());
}

CalendarDay calendarDay(int savedDayOfYear, const LocalDateTime& now, int secondsSinceSavedDayBegan) {
    const CalendarDay d = calendarDay(savedDayOfYear, now);
    if (d == CalendarDay::Missed && savedDayOfYear >= 1 && savedDayOfYear <= 366 &&
        secondsSinceSavedDayBegan < 0)
        return CalendarDay::SetBack;
    return d;
}

} // namespace farm::gameclock

namespace farm {

std::optional<int> catalogueIndex(int saved, std::size_t count) {
    if (saved < 0 || static_cast<std::size_t>(saved) >= count) return std::nullopt;
    return saved;
}

} // namespace farm
