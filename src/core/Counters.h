// Saved counters that add without wrapping, and the saved timers' keys written at once.
#pragma once

#include "platform/store/PrefStore.h"

#include <string_view>

namespace farm {

// a + b held to the range of a saved int: coins at the top stay at the top instead of wrapping
// negative, a debt at the bottom stays at the bottom.
int saturatingAdd(int a, int b);
// a - b and a x b, held the same way (the price of a whole stock, say).
int saturatingSub(int a, int b);
int saturatingMul(int a, int b);

// Reads the int counter `key`, adds `amount` without wrapping, writes it back and returns it: the
// one step every counter of the game (coins, diamonds, experience, level, stocks, quest and order
// progress) changes by.
int addToCounter(PrefStore& store, std::string_view key, int amount);

// The key that holds a timer's game clock beside its seconds left: "timethuc" for plots, fruit
// trees and factories, "timethoat" for pens and the beehive.
enum class TimerClock { timethuc, timethoat };

// Writes a timer's seconds left ("time"+name) and the game clock of that moment (`gameClock`,
// under "timethuc"+name or "timethoat"+name) together. Every timer of the game saves through
// this the moment it starts or its time changes (planting, fertiliser, water, diamonds, a new
// cycle), not only at its next tick, so a game closed a moment later comes back with it.
void saveTimer(PrefStore& store, std::string_view name, int secondsLeft, int gameClock,
               TimerClock clock = TimerClock::timethuc);

} // namespace farm
