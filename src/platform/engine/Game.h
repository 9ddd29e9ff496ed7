// What the app runs: the game's start-up on a fresh engine, shared by the window and the scenarios.
#pragma once

#include <string>
#include <vector>

namespace farm {

class Engine;

// The app knows the game only through this: build the first scene on a new engine, and say when
// the player can act (the scenario runner's `start` runs frames until then). Until the farm
// exists the engine's demo is the game.
class Game {
public:
    virtual ~Game() = default;
    virtual void start(Engine& engine) = 0;
    virtual bool interactive(Engine& engine) const = 0;
    virtual std::string name() const = 0;
    // The numbered notices the game has shown since it started, newest last (scenarios check
    // them with `expect-notice`).
    virtual const std::vector<int>& shownNotices() const = 0;
};

} // namespace farm
