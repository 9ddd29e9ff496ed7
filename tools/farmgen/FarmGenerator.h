// Makes saved farms of many structures for benchmarks and scale tests: the game's own farm screen
// places every structure on free land (all land expansions bought) and the timers of each kind are
// started as play would start them, then the saved keys are written to a store.
#pragma once

#include "platform/store/PrefStore.h"
#include "platform/time/DeviceClock.h"

#include <string>

namespace farm::farmgen {

// How many structures of each kind a farm holds. Plots count the scene's six; pens (beehives
// among them), fruit trees, factories and decorations count the bought ones (the scene's own
// tree and factory come on top).
struct Mix {
    int plots = 0, pens = 0, trees = 0, factories = 0, decorations = 0;
    int total() const { return plots + pens + trees + factories + decorations; }
    // N structures in the proportions 600 plots, 150 pens, 100 trees, 100 factories and 50
    // decorations per 1,000 (each kind rounded; at least the six plots of the scene).
    static Mix ofStructures(int n);
};

struct Result {
    Mix mix;
    bool fits = false;        // every structure stands on free land of its own
    int structuresOnLand = 0; // the structures standing where they belong
    std::size_t keys = 0;
};

// Builds the farm of `mix` into `out` (its previous keys removed): level 30, the tutorial done,
// every expansion bought, plots sown with crops of every kind, pens full of animals with three
// feeds queued, beehives making a jar, trees growing, factories with all five slots open and
// full queues. `at` is the device's moment the timers were saved at.
Result generate(const std::string& contentDir, const Mix& mix, const LocalDateTime& at, PrefStore& out);

// The largest N whose proportional mix still fits on the farm's land (a search over N).
int mostThatFit(const std::string& contentDir, const LocalDateTime& at);

} // namespace farm::farmgen
