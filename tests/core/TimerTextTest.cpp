// The countdown text: minutes and two-digit seconds.
#include "core/TimerText.h"

#include <gtest/gtest.h>

#include <climits>

namespace farm {
namespace {

// Minutes keep counting past an hour (7325 s is 122 * 60 + 5, so "122:05"), negative input reads
// as zero, and both ends of int are covered; a failing row names its seconds.
TEST(TimerText, ReadsMinutesAndTwoDigitSecondsWithoutFoldingHours) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {
        {0, "0:00"},      {5, "0:05"},    {59, "0:59"},      {60, "1:00"},
        {125, "2:05"},    {600, "10:00"}, {3599, "59:59"},   {3600, "60:00"},
        {7325, "122:05"}, {-1, "0:00"},   {INT_MIN, "0:00"}, {INT_MAX, "35791394:07"},
    };
    for (const auto& c : cases) EXPECT_EQ(timerText(c.seconds), c.text) << c.seconds << " s";
}

} // namespace
} // namespace farm
