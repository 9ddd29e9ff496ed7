// Tells the player, once, when progress stops being saved.
#pragma once

#include "platform/scene/Component.h"

namespace farm {

class Engine;
class Scene;

// When the store cannot write (a full disk, say) it keeps the changes in memory and tries again
// every frame, and the game plays on; but a player who quits then loses what they did, so they must
// know. This component asks the store every frame (PrefStore::savingFails) and, when saving starts
// to fail, shows notice::CannotSave on the interface once; when saving works again it is ready to
// tell of the next run of failures. The farm screen puts it on its own node, "SaveWatch".
class SaveWatch : public Component {
public:
    static constexpr const char* kNodeName = "SaveWatch";

    explicit SaveWatch(Engine& engine) : engine_(engine) {}
    // The watch on a node of its own at the root of `scene`.
    static SaveWatch& create(Engine& engine, Scene& scene);

    void update(float dt) override;

    // The player has been told of the current run of failures.
    bool told() const { return told_; }

private:
    Engine& engine_;
    bool told_ = false;
};

} // namespace farm
