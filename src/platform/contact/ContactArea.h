// The contact area component: an outline on a node, its tag, and whether it is the moving side.
#pragma once

#include "platform/contact/ContactShape.h"
#include "platform/scene/Component.h"

#include <cstddef>
#include <memory>
#include <string>

namespace farm {

class ContactSystem;

// Gives a node an outline that the contact system tests each frame. Structures, plots and panels
// carry static areas; the tool or icon the player drags carries a moving one. Like a kinematic
// body against static triggers, a pair of areas is only tested when at least one of the two is
// moving: a thousand plots side by side never test each other, and two moving areas do.
// The tag ("odat", "nhamay", ...) is how a handler tells what touched it: contactTag(other).
//
// The area takes part from the first step after its start() has run (the frame after it is made,
// as with update), while its node is active in the hierarchy and the component is enabled
// (Component::setEnabled). A node has at most one area. The outline is in the node's local units
// and follows the node's world position and scale; see ContactShape::placed.
class ContactArea : public Component {
public:
    using KindOwner = ContactArea;
    static constexpr std::uint32_t kKind = kind::ContactArea;
    explicit ContactArea(ContactShape shape = {}, std::string tag = {}, bool moving = false);

    const ContactShape& shape() const { return shape_; }
    void setShape(const ContactShape& shape);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool moving() const { return moving_; }
    void setMoving(bool on);

    // The outline in world units where the node is now.
    ContactShape worldShape() const;

    // Refuses a second area on the same node (std::logic_error), so "the node's area" is never
    // ambiguous for tags and queries.
    void awake() override;
    void start() override;
    // Tells the contact system at once, so whatever this node was touching hears its exit while
    // the node can still be read.
    void onDestroy() override;

private:
    friend class ContactSystem;
    ContactShape shape_;
    std::string tag_;
    bool moving_ = false;
    // Set by the system when this area takes part in a step, so onDestroy can reach it; expires
    // with the system or its clear(), so a destroyed system is never called.
    std::weak_ptr<ContactSystem*> system_;
    // Where the last step listed this area (the system checks it still holds this area).
    std::size_t slot_ = static_cast<std::size_t>(-1);
};

// The tag of the node's contact area; empty when the node has none.
const std::string& contactTag(const Node& node);

} // namespace farm
