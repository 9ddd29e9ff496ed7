// The farm as the app runs it: the loading screen, then the farm screen.
#pragma once

#include "game/FarmScreen.h"
#include "platform/engine/Game.h"

#include <string>

namespace farm {

// Loads the content once (a broken file stops the start with its error); every start shows the
// loading screen, which hands over to the farm screen with the application shell.
class FarmGame : public Game {
public:
    explicit FarmGame(const std::string& contentDir);
    // On content already loaded (and checked: the app builds no farm on content with problems).
    FarmGame(Catalogues catalogues, NoticeTexts notices, FarmLayout layout);
    void start(Engine& engine) override;
    bool interactive(Engine& engine) const override;
    std::string name() const override { return "farm"; }

private:
    // Builds the farm screen (the loading screen's hand-over) and gives the back key its quit offer.
    void enterFarm(Engine& engine);
    FarmScreen screen_;
};

} // namespace farm
