// A clipped list that the player drags to scroll: seed cards, shop cards, product rows.
#pragma once

#include "platform/render/UiRect.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Layout.h"

namespace farm {

// Sits on the list's node (with a UiRect). Its parts: a viewport node (UiRect + ClipRect) that
// cuts the drawing, and inside it a content node whose children are the items. `layout()` lines
// the items up from the start edge (top of a vertical list, left of a horizontal one) with
// spacing and padding and sizes the content to fit them; with `perLine` above 1 the items form a
// grid (LayoutGroup::arrangeGrid): a vertical list fills rows of perLine items left to right, a
// horizontal one columns top to bottom, and the list scrolls line by line. The list takes the drags of
// presses that began on it or on any item, so a press on an item's button that turns into a drag scrolls the
// list (the router then sends no click, and the button's pressed look is dropped). The offset is how far the
// content has moved from its start, 0 .. maxOffset(); released with speed, the content glides on and slows
// down when `inertia` is on, stopping at either end.
class ScrollList : public Component {
public:
    Axis axis = Axis::Vertical;
    float spacing = 10;
    Padding padding;
    Align crossAlign = Align::Center;
    // Items per line across the axis: 1 is a plain list, more make a grid (a barn's cards).
    int perLine = 1;
    bool inertia = true;
    // Fraction of the glide speed kept after one second.
    float decelerationRate = 0.135f;

    // Uses existing nodes as viewport and content; the content must be a child of the viewport.
    void setParts(Node& viewport, Node& content);
    // Makes the standard parts: child "Viewport" filling the list, its child "Content".
    void createParts();
    Node& viewport() const;
    Node& content() const;

    // Lines up the content's items and sizes the content to hold them; keeps the offset in range.
    // A perLine below 1 throws std::invalid_argument.
    void layout();
    float contentLength() const;
    float viewportLength() const;
    float maxOffset() const;
    float contentOffset() const { return offset_; }
    void setContentOffset(float offset);
    // Scrolls so item `index` (a child of the content) sits at the start edge, as far as the
    // ends allow; in a grid that brings the item's whole line there. Throws std::out_of_range for
    // an index past the items.
    void scrollTo(std::size_t index);
    float velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    void stop() { velocity_ = 0; }

    // Drag handling, also for items that pass their own drags on (a product card that drags out
    // a copy of itself while the list scrolls).
    void beginDrag(const PointerEvent& e);
    void drag(const PointerEvent& e);
    void endDrag();

    bool wantsPointer() const override { return true; }
    bool wantsDrag() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void update(float dt) override;

private:
    UiRect& rectOf(const Ref<Node>& n, const char* what) const;
    void placeContent();
    float moveAlongAxis(Vec2 localDelta) const;

    Ref<Node> viewport_;
    Ref<Node> content_;
    float offset_ = 0;
    float velocity_ = 0; // offset units per second
    bool dragging_ = false;
    float frameStart_ = 0; // offset at the last update while dragging, for the release speed
};

} // namespace farm
