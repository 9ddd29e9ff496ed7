// Calendar arithmetic and the operating system's local time and language.
#include "platform/time/DeviceClock.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace farm {

namespace {

bool leap(int y) {
    // Century years count only when divisible by 400: 2000 is leap, 1900 is not.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : days[m - 1];
}

int ordinalDay(int y, int m, int d) {
    int n = d;
    for (int i = 1; i < m; ++i) n += daysInMonth(y, i);
    return n;
}

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years start in March here, so the leap day comes last and January and February belong to the
    // year before. For 1970-01-01 that gives year 1969, era 4, yoe 369, doy 306 and doe 135080,
    // and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March, so 10 and 11 are January and February, which the next line
    // moves to the following calendar year.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

std::string languageFromEnvironment() {
    // The first variable that is set, not empty and neither C nor POSIX decides; vi_VN.UTF-8 is
    // cut at the underscore to vi.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") {
            std::string s(v);
            return s.substr(0, s.find_first_of("_.@"));
        }
    }
    return "en";
}

} // namespace

bool LocalDateTime::parse(const std::string& text, LocalDateTime& out) {
    int y, mo, d, h, mi, s;
    char tail;
    // The extra %c matches only when text follows the seconds, which makes the count 7 instead of
    // 6.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return false;
    // The length check turns down one-digit fields, which sscanf would take. The month's range
    // must be tested before daysInMonth() uses it as a table index.
    if (text.size() != 19 || y < 1970 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h < 0 ||
        h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return false;
    out = {y, mo, d, h, mi, s, ordinalDay(y, mo, d)};
    return true;
}

std::string LocalDateTime::toString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::int64_t LocalDateTime::civilSeconds() const {
    return daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
           hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::fromCivilSeconds(std::int64_t s) {
    // Rounds down, so that rest stays within 0 to 86399 before 1970 too: -1 gives day -1 and rest
    // 86399, which is 1969-12-31T23:59:59.
    std::int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    std::int64_t rest = s - days * 86400;
    LocalDateTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    t.dayOfYear = ordinalDay(t.year, t.month, t.day);
    return t;
}

SystemDeviceClock::SystemDeviceClock(std::string language)
    : language_(language.empty() ? languageFromEnvironment() : std::move(language)) {}

LocalDateTime SystemDeviceClock::now() const {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // The C library counts years from 1900, and months and days of the year from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_yday + 1};
}

FakeDeviceClock::FakeDeviceClock(LocalDateTime start, std::string language)
    : base_(start.civilSeconds()), language_(std::move(language)) {}

void FakeDeviceClock::set(const LocalDateTime& t) {
    base_ = t.civilSeconds();
    // now() adds elapsed_ to base_, so without this reset the clock would run ahead of the moment
    // just set.
    elapsed_ = 0;
}

LocalDateTime FakeDeviceClock::now() const {
    // Whole seconds only, like the device clock; the tiny slack keeps 60 frames of 1/60 at 1 s.
    return LocalDateTime::fromCivilSeconds(base_ + static_cast<std::int64_t>(std::floor(elapsed_ + 1e-6)));
}

} // namespace farm
