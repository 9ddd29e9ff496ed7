// Numbers with their thousands grouped, in both languages.
#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

using namespace farm;

namespace {

// Runs one table of values through numberText twice, with the flag false for English commas and
// true for Vietnamese dots.
TEST(NumberText, GroupsThousandsTheWayEachLanguageWritesThem) {
    struct Case {
        long long value;
        const char* en;
        const char* vi;
    };
    // 999 and 1000 stand on either side of the first separator. The smallest long long has no
    // positive counterpart in its type, so negating it before formatting would overflow.
    for (const Case& c : {Case{0, "0", "0"}, Case{999, "999", "999"}, Case{1000, "1,000", "1.000"},
                          Case{12500, "12,500", "12.500"}, Case{-1970, "-1,970", "-1.970"},
                          Case{2147483647, "2,147,483,647", "2.147.483.647"},
                          Case{std::numeric_limits<long long>::min(), "-9,223,372,036,854,775,808",
                               "-9.223.372.036.854.775.808"}}) {
        EXPECT_EQ(numberText(c.value, false), c.en) << c.value;
        EXPECT_EQ(numberText(c.value, true), c.vi) << c.value;
    }
}

} // namespace
