// Saturating counters and the saved timers' keys.
#include "core/Counters.h"

#include "core/Keys.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace farm {

// Works in 64 bits, where no sum, difference or product of two ints can overflow, and clamps to
// the int range before narrowing; the store helpers below keep counters and timer clocks under
// string keys.
int saturatingAdd(int a, int b) {
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int saturatingSub(int a, int b) {
    const std::int64_t difference = std::int64_t{a} - b;
    return static_cast<int>(std::clamp<std::int64_t>(difference, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

int saturatingMul(int a, int b) {
    // The largest magnitude, the lowest int times itself, is 2^62 and still fits.
    const std::int64_t product = std::int64_t{a} * b;
    return static_cast<int>(
        std::clamp<std::int64_t>(product, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Returns the clamped value just stored: 2147483000 plus 1000 gives 2147483647, not the full sum.
int addToCounter(PrefStore& store, std::string_view key, int amount) {
    const int value = saturatingAdd(store.getInt(key), amount);
    store.setInt(key, value);
    return value;
}

void saveTimer(PrefStore& store, std::string_view name, int secondsLeft, int gameClock, TimerClock clock) {
    store.setInt(keys::time(name), secondsLeft);
    store.setInt(clock == TimerClock::timethuc ? keys::timethuc(name) : keys::timethoat(name), gameClock);
}

} // namespace farm
