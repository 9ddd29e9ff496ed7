// The back key (Android) and Escape: close the topmost open panel, or offer to quit.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <vector>

namespace farm {

class Engine;

// Lives on the HUD canvas of the farm screen. Panels are registered with their own close
// operation, so closing by the back key follows the same rules as the panel's close button (the
// tutorial's refusals included). The back key closes the open panel registered last (panels built
// later draw above earlier ones); with none open it runs `whenNothingOpen` (the quit dialog).
class BackKey : public Component {
public:
    explicit BackKey(Engine& engine) : engine_(engine) {}

    // A panel that counts as open while its node is shown in the hierarchy.
    void add(Node& panel, std::function<void()> close);
    // A panel that says itself whether it is open.
    void add(std::function<bool()> isOpen, std::function<void()> close);
    std::function<void()> whenNothingOpen;

    // What the engine's back event does.
    void press();

    void start() override;
    void onDestroy() override;

private:
    struct Entry {
        std::function<bool()> isOpen;
        std::function<void()> close;
    };
    Engine& engine_;
    std::vector<Entry> panels_;
};

} // namespace farm
