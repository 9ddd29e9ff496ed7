// How the game writes a countdown: minutes, a colon, two-digit seconds.
#pragma once

#include <string>

namespace farm {

// The remaining time of a crop timer (and of every countdown panel after it) as minutes and
// two-digit seconds: 125 s reads "2:05", 600 s "10:00", 59 s "0:59". Minutes are never folded
// into hours (an hour reads "60:00"), and nothing left (0 or less) reads "0:00".
std::string timerText(int seconds);

} // namespace farm
