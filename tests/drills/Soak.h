// The random-play soak: a seeded player of the real farm (through the scenario runner's pointer,
// keys, virtual time, quits, kills and starts) and the rules the saved game must keep after
// every command and every restart.
#pragma once

#include "app/ScenarioRunner.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace farm::drills {

// The scenario runner's options for the farm on the shipped content (checked once), in English,
// with the offline video stand-in: what `farm --headless --scenario` runs.
ScenarioRunner::Options farmOptions();

// What one run of the soak did.
struct SoakSummary {
    std::uint32_t seed = 0;
    long long actions = 0;  // commands played
    long long restarts = 0; // starts after the first
    long long kills = 0;    // of them, after a kill
    double playedHours = 0; // game time run frame by frame
    double awayHours = 0;   // time the clock moved while the game was closed (either way)
    long long checks = 0;   // times the rules were checked
    long long grants = 0;   // coins, diamonds and experience given or taken, counted
};

// A failure: what rule broke, after which command (0-based) of the script.
struct SoakFailure {
    std::size_t command = 0;
    std::string what;
};

// The commands a seed plays (scenario lines), generated while playing: each action is chosen from
// what the scene shows at that moment (its buttons, its structures, the tools being offered).
struct SoakRun {
    std::vector<std::string> script;
    SoakSummary summary;
    std::optional<SoakFailure> failure;
};

// Plays `actions` random actions of seed `seed` from a new game, checking the rules throughout;
// no wait is longer than `longestWait` seconds (a slow build plays more actions in its time).
SoakRun playSoak(std::uint32_t seed, long long actions, int longestWait = 300);

// Plays a script (as playSoak wrote it) with the same checks; a command that cannot run (an object
// a shortened script no longer has) is skipped.
SoakRun replaySoak(const std::vector<std::string>& script);

// The shortest script found (by removing commands, delta debugging) that still fails with a
// failure of the same rule; `budget` bounds the replays.
std::vector<std::string> shortestFailing(const std::vector<std::string>& script, const SoakFailure& failure,
                                         int budget = 400);

// One summary line, "soak seed=... actions=... ...", that tools/reliability-table.sh reads.
std::string summaryLine(const SoakSummary& s, bool passed);

} // namespace farm::drills
