// Contact area placement, the one-area-per-node rule and the hand-over to the system on destruction.
#include "platform/contact/ContactArea.h"

#include "platform/contact/ContactSystem.h"
#include "platform/scene/Node.h"

#include <stdexcept>

namespace farm {

// Holds one node's outline, tag and moving flag, and reports a change of outline or flag through
// touchContacts, since ContactSystem::step skips its work while the scene's contact epoch is
// unchanged.
ContactArea::ContactArea(ContactShape shape, std::string tag, bool moving)
    : shape_(shape), tag_(std::move(tag)), moving_(moving) {
    addKind(kKind);
}

ContactShape ContactArea::worldShape() const {
    return shape_.placed(node().position(), node().lossyScale());
}

void ContactArea::awake() {
    if (node().get<ContactArea>() != this)
        throw std::logic_error("node " + node().debugPath() +
                               " already has a ContactArea; a node has at most one");
}

void ContactArea::setShape(const ContactShape& shape) {
    shape_ = shape;
    if (Node* n = nodeOrNull()) n->touchContacts();
}

void ContactArea::setMoving(bool on) {
    moving_ = on;
    if (Node* n = nodeOrNull()) n->touchContacts();
}

void ContactArea::start() {
    node().touchContacts(); // takes part from the next step
}

// system_ is empty until a step has listed this area, so an area destroyed before that skips
// departing and has no pairs to end.
void ContactArea::onDestroy() {
    node().touchContacts();
    if (auto system = system_.lock()) (*system)->departing(*this);
}

const std::string& contactTag(const Node& node) {
    // Static, so the reference returned for a node without an area stays valid after the call.
    static const std::string none;
    auto* area = node.get<ContactArea>();
    return area ? area->tag() : none;
}

} // namespace farm
