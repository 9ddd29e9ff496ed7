// Numbers as the player reads them: thousands grouped, the way each language writes them.
#pragma once

#include <string>

namespace farm {

// `value` with its thousands grouped: "12,500" in English, "12.500" in Vietnamese; a minus sign
// first when negative ("-1,970").
std::string numberText(long long value, bool vietnamese);

} // namespace farm
