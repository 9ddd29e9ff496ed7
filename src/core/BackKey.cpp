/*
 * Keeps a list of panels, each an open test paired with a close action, and runs the close of the
 * newest open one.
 */
#include "core/BackKey.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"

namespace farm {

void BackKey::add(Node& panel, std::function<void()> close) {
    // The lambda holds a NodeRef, not the reference, so a panel whose node is gone counts as
    // closed.
    NodeRef ref(panel);
    add([ref] { return ref && ref->activeInHierarchy(); }, std::move(close));
}

void BackKey::add(std::function<bool()> isOpen, std::function<void()> close) {
    panels_.push_back({std::move(isOpen), std::move(close)});
}

void BackKey::press() {
    for (auto it = panels_.rbegin(); it != panels_.rend(); ++it) {
        if (it->isOpen && it->isOpen()) {
            auto close = it->close; // the close may register or drop panels
            if (close) close();
            return;
        }
    }
    if (whenNothingOpen) whenNothingOpen();
}

void BackKey::start() {
    // The handler checks this Ref before each press.
    Ref<BackKey> self(this);
    engine_.onBack = [self] {
        if (BackKey* k = self.get()) k->press();
    };
}

void BackKey::onDestroy() {
    engine_.onBack = nullptr;
}

} // namespace farm
