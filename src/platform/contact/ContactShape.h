// The outline of a contact area (box, circle or isometric diamond) and the exact tests between outlines.
#pragma once

#include "platform/scene/Types.h"

namespace farm {

enum class ContactShapeKind { Box, Circle, Diamond };

// What a contact area covers. A box and a diamond are given by their full width and height (a
// diamond of w x h is one isometric cell: |dx| / (w/2) + |dy| / (h/2) <= 1), a circle by its
// radius; `centre` is where the outline sits relative to its node, in the node's local units.
// ContactArea keeps one in local units and asks placed() for the world version each frame; the
// contact system and point queries then compare world outlines with overlaps() and contains().
// The outlines are closed: touching counts, so a point on the shared edge of two cells is in both.
class ContactShape {
public:
    // Sizes must be finite and not negative (std::invalid_argument otherwise). Zero is allowed:
    // a node scaled to nothing by a pop-in animation has a zero-sized area and still works.
    static ContactShape box(float width, float height, Vec2 centre = {});
    static ContactShape circle(float radius, Vec2 centre = {});
    static ContactShape diamond(float width, float height, Vec2 centre = {});

    // A 1 x 1 box at the node's origin.
    ContactShape() = default;

    ContactShapeKind kind() const { return kind_; }
    Vec2 centre() const { return centre_; }
    // Half the width and height; for a circle both are the radius. This is also the half size of
    // the axis-aligned box around the outline, which the broad phase uses.
    Vec2 halfSize() const { return half_; }
    float radius() const { return half_.x; }
    float width() const { return half_.x * 2; }
    float height() const { return half_.y * 2; }

    // The outline in world units for a node at `position` with world scale `scale`: the centre
    // offset is scaled (a mirrored node mirrors it), sizes use the scale's magnitude, and a circle,
    // which stays round, takes the larger of the x and y scales.
    ContactShape placed(Vec3 position, Vec3 scale) const;

    // Both outlines must be in the same frame (normally world units from placed()).
    bool overlaps(const ContactShape& other) const;
    bool contains(Vec2 point) const;

private:
    ContactShape(ContactShapeKind kind, Vec2 centre, Vec2 half) : kind_(kind), centre_(centre), half_(half) {}

    ContactShapeKind kind_ = ContactShapeKind::Box;
    Vec2 centre_{};
    Vec2 half_{0.5f, 0.5f};
};

} // namespace farm
