// The farm screen's panels in their stacking order, and the back key that closes the top one.
#pragma once

#include "core/Stacking.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace farm {

class Engine;
class Scene;

// One instance, on the farm screen's node "PanelStack" (made before any panel). Every panel
// registers here once, where it is built: its own close operation (the one its close button
// runs, so the tutorial's refusals apply to the back key too) and its layer of the stacking
// order, which also places it in the draw order. The back key (Android's, Escape on the desktop)
// closes the open panel drawn highest; with none open it runs `whenNothingOpen`, the farm's quit
// offer. A close that refuses (the tutorial's seed picker) leaves everything as it was.
class PanelStack : public Component {
public:
    struct Panel {
        NodeRef node;
        StackLayer layer;
        std::function<void()> close;
        // Empty: open while the panel's node is shown.
        std::function<bool()> isOpen;
        // Opens the panel with sample contents, as a player could see it: what the panel sweep
        // test, the scenarios' `open` and the screenshot tour use.
        std::function<void()> preview;
        // The children the game addresses, as paths below the panel's node (each builder names
        // them as constants beside itself); the sweep test checks that each one exists.
        std::vector<std::string> children;
    };

    // How a panel registers: everything but its node.
    struct Entry {
        StackLayer layer;
        std::function<void()> close;
        std::function<bool()> isOpen = {};
        std::function<void()> preview = {};
        std::vector<std::string> children = {};
    };

    explicit PanelStack(Engine& engine) : engine_(engine) {}

    // The stack of the farm screen `scene` shows, or nullptr (a panel built alone, in a test).
    static PanelStack* of(const Scene& scene);

    // Registers the panel `node` with the scene's stack when it has one, and puts the panel in the
    // layer's place of the draw order either way (putInStack). `close` is the panel's own close;
    // `isOpen` says whether the panel is open (by default: while `node` is shown); `preview` is
    // required (a panel nobody can open for a look is a panel nobody checks).
    static void add(Node& node, Entry entry);

    // The registered panel whose node is `node`, or nullptr.
    const Panel* find(const Node& node) const;

    const std::vector<Panel>& panels() const { return panels_; }
    // Open, and shown to the player: a panel left open inside a container that is hidden (the
    // HUD while sowing) is out of sight and out of the back key's reach.
    bool isOpen(const Panel& panel) const;
    // The open panel drawn highest (layer, then tree order), or nullptr.
    const Panel* top() const;

    // What the back key does.
    void back();
    std::function<void()> whenNothingOpen;

    void start() override;
    void onDestroy() override;

private:
    Engine& engine_;
    std::vector<Panel> panels_;
};

} // namespace farm
