// Contact outline construction, placement in the world and the exact overlap tests per pair of kinds.
#include "platform/contact/ContactShape.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace farm {

namespace {

void checkSize(const char* what, float value) {
    if (!std::isfinite(value) || value < 0)
        throw std::invalid_argument(std::string("contact ") + what +
                                    " must be finite and not negative, got " + std::to_string(value));
}

// Every test below works on d = |centre difference| (both outlines are symmetric about their
// centres on both axes), so each one only has to handle the first quadrant.

bool boxBox(Vec2 d, Vec2 a, Vec2 b) {
    return d.x <= a.x + b.x && d.y <= a.y + b.y;
}

bool boxCircle(Vec2 d, Vec2 box, float r) {
    float ex = std::max(d.x - box.x, 0.f);
    float ey = std::max(d.y - box.y, 0.f);
    return ex * ex + ey * ey <= r * r;
}

bool circleCircle(Vec2 d, float ra, float rb) {
    return d.x * d.x + d.y * d.y <= (ra + rb) * (ra + rb);
}

// |dx| / hx + |dy| / hy <= 1, multiplied out so a flat (zero-sized) diamond does not divide by zero;
// the bounds check keeps a flat diamond from growing into a line without end.
bool insideDiamond(Vec2 d, Vec2 h) {
    return d.x <= h.x && d.y <= h.y && d.x * h.y + d.y * h.x <= h.x * h.y;
}

// Separating axes: the box's two axes and the diamond's edge normal (hy, hx), which folded into the
// first quadrant stands for both of its normals. The box's extent along that normal is
// bx * hy + by * hx, so the last test reads: the diamond grown by the box still holds the centre.
bool diamondBox(Vec2 d, Vec2 dia, Vec2 box) {
    return d.x <= dia.x + box.x && d.y <= dia.y + box.y &&
           d.x * dia.y + d.y * dia.x <= dia.x * dia.y + box.x * dia.y + box.y * dia.x;
}

// Inside the diamond, or within r of its first-quadrant edge from (hx, 0) to (0, hy): for a
// centre in that quadrant the nearest point of the diamond lies on that edge or its ends.
bool diamondCircle(Vec2 d, Vec2 h, float r) {
    if (insideDiamond(d, h)) return true;
    Vec2 a{h.x, 0};
    Vec2 edge{-h.x, h.y};
    float len2 = edge.x * edge.x + edge.y * edge.y;
    float t = 0;
    if (len2 > 0) t = std::clamp(((d.x - a.x) * edge.x + (d.y - a.y) * edge.y) / len2, 0.f, 1.f);
    float cx = d.x - (a.x + edge.x * t);
    float cy = d.y - (a.y + edge.y * t);
    return cx * cx + cy * cy <= r * r;
}

// Separating axes: each diamond's folded edge normal (hy, hx); a diamond's extent along (p, q) is
// max(hx * p, hy * q). The axis-aligned pair is added so flat diamonds (zero width or height),
// whose normals vanish, still separate.
bool diamondDiamond(Vec2 d, Vec2 a, Vec2 b) {
    if (!boxBox(d, a, b)) return false;
    auto fits = [&](float p, float q) {
        return d.x * p + d.y * q <= std::max(a.x * p, a.y * q) + std::max(b.x * p, b.y * q);
    };
    return fits(a.y, a.x) && fits(b.y, b.x);
}

} // namespace

ContactShape ContactShape::box(float width, float height, Vec2 centre) {
    checkSize("box width", width);
    checkSize("box height", height);
    return {ContactShapeKind::Box, centre, {width / 2, height / 2}};
}

ContactShape ContactShape::circle(float radius, Vec2 centre) {
    checkSize("circle radius", radius);
    return {ContactShapeKind::Circle, centre, {radius, radius}};
}

ContactShape ContactShape::diamond(float width, float height, Vec2 centre) {
    checkSize("diamond width", width);
    checkSize("diamond height", height);
    return {ContactShapeKind::Diamond, centre, {width / 2, height / 2}};
}

ContactShape ContactShape::placed(Vec3 position, Vec3 scale) const {
    Vec2 centre{position.x + centre_.x * scale.x, position.y + centre_.y * scale.y};
    float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    Vec2 half = kind_ == ContactShapeKind::Circle
                    ? Vec2{half_.x * std::max(sx, sy), half_.x * std::max(sx, sy)}
                    : Vec2{half_.x * sx, half_.y * sy};
    return {kind_, centre, half};
}

bool ContactShape::overlaps(const ContactShape& other) const {
    // Order the pair by kind (Box < Circle < Diamond) so each mixed test is written once.
    const ContactShape* a = this;
    const ContactShape* b = &other;
    if (b->kind_ < a->kind_) std::swap(a, b);
    Vec2 d{std::fabs(b->centre_.x - a->centre_.x), std::fabs(b->centre_.y - a->centre_.y)};
    using K = ContactShapeKind;
    switch (a->kind_) {
        case K::Box:
            if (b->kind_ == K::Box) return boxBox(d, a->half_, b->half_);
            if (b->kind_ == K::Circle) return boxCircle(d, a->half_, b->radius());
            return diamondBox(d, b->half_, a->half_);
        case K::Circle:
            if (b->kind_ == K::Circle) return circleCircle(d, a->radius(), b->radius());
            return diamondCircle(d, b->half_, a->radius());
        case K::Diamond:
            return diamondDiamond(d, a->half_, b->half_);
    }
    return false;
}

bool ContactShape::contains(Vec2 point) const {
    Vec2 d{std::fabs(point.x - centre_.x), std::fabs(point.y - centre_.y)};
    switch (kind_) {
        case ContactShapeKind::Box:
            return d.x <= half_.x && d.y <= half_.y;
        case ContactShapeKind::Circle:
            return d.x * d.x + d.y * d.y <= half_.x * half_.x;
        case ContactShapeKind::Diamond:
            return insideDiamond(d, half_);
    }
    return false;
}

} // namespace farm
