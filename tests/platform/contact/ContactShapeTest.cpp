// Contact outlines: exact overlap and point tests per pair of kinds, placement under scale and mirror.
#include "platform/contact/ContactShape.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

using namespace farm;

namespace {

// Checks the geometry of ContactShape with numbers worked out by hand. The rows of kOverlaps feed
// the Overlaps test, which puts both outlines into the world through Placed::world() and compares
// them from either side; the plain tests after it cover points, the arithmetic of placed() and
// refused sizes. A row that gives just a shape stands at the origin with scale 1. Touching counts
// as meeting throughout.
struct Placed {
    ContactShape shape;
    Vec3 position{};
    Vec3 scale{1, 1, 1};
    ContactShape world() const { return shape.placed(position, scale); }
};

struct OverlapCase {
    // Becomes the end of the gtest name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    Placed a, b;
    bool overlaps;
};

// One isometric cell: 2 wide, 1 high.
ContactShape cell() {
    // The half sizes are 1 and 0.5, so a point is inside while |x| / 1 + |y| / 0.5 <= 1. A
    // neighbour sharing an edge sits at (1, 0.5), one sharing a side tip at (2, 0).
    return ContactShape::diamond(2, 1);
}

// Many rows sit just either side of a limit. A circle of radius 1 at (1.8, 1.8) is 0.8 * 1.414 =
// 1.13 from the box corner (1, 1) and misses; at (1.7, 1.7) it is 0.99 away and meets. Two cells
// (1.1, 0.55) apart give 1.1 / 2 + 0.55 / 1 = 1.1, over 1, so they are clear although the boxes
// around them overlap. The scaled cell has its centre at 10 + 1 * 3 = 13 and half width 3, so its
// right tip lands on 16, inside the small box there.
const OverlapCase kOverlaps[] = {
    {"box_box_apart", {ContactShape::box(2, 2)}, {ContactShape::box(2, 2), {2.01f, 0}}, false},
    {"box_box_edges_touch", {ContactShape::box(2, 2)}, {ContactShape::box(2, 2), {2, 0}}, true},
    {"box_box_corners_touch", {ContactShape::box(2, 2)}, {ContactShape::box(2, 2), {2, 2}}, true},
    {"box_box_inside", {ContactShape::box(4, 4)}, {ContactShape::box(1, 1), {0.5f, -0.5f}}, true},
    {"box_circle_edge_touch", {ContactShape::box(2, 2)}, {ContactShape::circle(1), {2, 0}}, true},
    // Boxes around both overlap, but the circle stays clear of the box's corner.
    {"box_circle_past_corner", {ContactShape::box(2, 2)}, {ContactShape::circle(1), {1.8f, 1.8f}}, false},
    {"box_circle_at_corner", {ContactShape::box(2, 2)}, {ContactShape::circle(1), {1.7f, 1.7f}}, true},
    {"circle_circle_touch", {ContactShape::circle(1)}, {ContactShape::circle(1), {2, 0}}, true},
    {"circle_circle_diagonal_apart",
     {ContactShape::circle(1)},
     {ContactShape::circle(1), {1.5f, 1.5f}},
     false},
    {"cells_share_an_edge", {cell()}, {cell(), {1, 0.5f}}, true},
    {"cells_share_a_corner", {cell()}, {cell(), {2, 0}}, true},
    {"cells_apart_by_a_hair", {cell()}, {cell(), {2.01f, 0}}, false},
    {"cells_boxes_meet_outlines_do_not", {cell()}, {cell(), {1.1f, 0.55f}}, false},
    {"cells_stacked_upright", {cell()}, {cell(), {0, 1}}, true},
    {"cell_box_in_the_corner_gap", {cell()}, {ContactShape::box(0.4f, 0.4f), {0.85f, 0.45f}}, false},
    {"cell_box_over_the_edge", {cell()}, {ContactShape::box(0.4f, 0.4f), {0.7f, 0.3f}}, true},
    {"cell_box_around_it", {cell()}, {ContactShape::box(3, 3)}, true},
    {"cell_circle_in_the_corner_gap", {cell()}, {ContactShape::circle(0.1f), {0.8f, 0.6f}}, false},
    {"cell_circle_near_the_tip", {cell()}, {ContactShape::circle(0.1f), {1.05f, 0}}, true},
    {"cell_circle_past_the_tip", {cell()}, {ContactShape::circle(0.1f), {1.2f, 0}}, false},
    {"cell_circle_inside", {cell()}, {ContactShape::circle(0.01f), {0.1f, 0.1f}}, true},
    {"flat_cell_and_box_above",
     {ContactShape::diamond(2, 0)},
     {ContactShape::box(0.1f, 0.1f), {0, 0.1f}},
     false},
    {"flat_cell_and_box_on_it",
     {ContactShape::diamond(2, 0)},
     {ContactShape::box(0.1f, 0.1f), {0.5f, 0}},
     true},
    {"zero_box_on_a_cell_edge", {cell()}, {ContactShape::box(0, 0), {0.5f, 0.25f}}, true},
    // A box scaled by 2 reaches twice as far.
    {"scaled_box_reaches",
     {ContactShape::box(1, 1), {}, {2, 2, 1}},
     {ContactShape::box(1, 1), {1.5f, 0}},
     true},
    {"unscaled_box_does_not", {ContactShape::box(1, 1)}, {ContactShape::box(1, 1), {1.5f, 0}}, false},
    {"scaled_cell_moved_and_scaled_offset",
     {ContactShape::diamond(2, 1, {1, 0}), {10, 0}, {3, 1, 1}},
     {ContactShape::box(0.1f, 0.1f), {16, 0}},
     true},
    // The outline's offset is mirrored with the node.
    {"mirrored_offset_left",
     {ContactShape::box(1, 1, {1, 0}), {}, {-1, 1, 1}},
     {ContactShape::box(1, 1), {-1, 0}},
     true},
    {"unmirrored_offset_right", {ContactShape::box(1, 1, {1, 0})}, {ContactShape::box(1, 1), {-1, 0}}, false},
    {"mirrored_cell_keeps_its_size", {cell(), {}, {-1, 1, 1}}, {cell(), {1, 0.5f}}, true},
    // A circle stays round and takes the larger scale.
    {"circle_on_tall_scale",
     {ContactShape::circle(1), {}, {1, 3, 1}},
     {ContactShape::circle(0.5f), {0, 3.5f}},
     true},
    {"circle_on_tall_scale_is_not_an_ellipse",
     {ContactShape::circle(1), {}, {1, 3, 1}},
     {ContactShape::circle(0.5f), {3.4f, 0}},
     true},
    {"scaled_to_nothing", {cell(), {}, {0, 0, 1}}, {cell(), {1.01f, 0}}, false},
};

class Overlaps : public ::testing::TestWithParam<OverlapCase> {};

} // namespace

// The answer must not depend on which outline asks: in a mixed pair, such as box and circle,
// either kind can be the one called.
TEST_P(Overlaps, BothWaysRound) {
    const auto& c = GetParam();
    ContactShape a = c.a.world(), b = c.b.world();
    EXPECT_EQ(a.overlaps(b), c.overlaps);
    EXPECT_EQ(b.overlaps(a), c.overlaps);
}

INSTANTIATE_TEST_SUITE_P(ContactShape, Overlaps, ::testing::ValuesIn(kOverlaps),
                         [](const auto& info) { return std::string(info.param.name); });

// Closed means the border belongs to the shape. For the cell, (0.5, 0.25) gives 0.5 + 0.5 = 1 and
// is in, while (0.5, 0.26) gives 1.02 and is out. For the circle, 0.7 each way from the centre is
// a distance of 0.99, and 0.75 is 1.06.
TEST(ContactShape, ContainsIsClosedAndExact) {
    struct Case {
        ContactShape shape;
        Vec2 point;
        bool inside;
    } cases[] = {
        {cell(), {0.5f, 0.25f}, true},  // on the edge
        {cell(), {0.5f, 0.26f}, false}, // just outside it, inside the box around it
        {cell(), {-1, 0}, true},        // the left tip
        {cell(), {0, -0.5f}, true},     // the bottom tip
        {ContactShape::box(2, 1, {5, 5}), {6, 5.5f}, true},
        {ContactShape::box(2, 1, {5, 5}), {6, 5.6f}, false},
        {ContactShape::circle(1, {1, 1}), {1.7f, 1.7f}, true},
        {ContactShape::circle(1, {1, 1}), {1.75f, 1.75f}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shape.contains(c.point), c.inside) << "point " << c.point.x << ", " << c.point.y;
}

TEST(ContactShape, PlacedScalesSizesAndOffsets) {
    ContactShape s = ContactShape::diamond(2, 1, {1, 2}).placed({10, 20, 5}, {-2, 3, 1});
    EXPECT_EQ(s.kind(), ContactShapeKind::Diamond);
    // The offset is scaled with its sign, then moved: 10 + 1 * -2 = 8 and 20 + 2 * 3 = 26. Sizes
    // take the scale without its sign, so a mirrored outline keeps positive halves: 1 * 2 = 2 and
    // 0.5 * 3 = 1.5.
    EXPECT_EQ(s.centre(), Vec2(8, 26));
    EXPECT_EQ(s.halfSize(), Vec2(2, 1.5f));
    ContactShape c = ContactShape::circle(1).placed({}, {0.5f, -2, 1});
    // The larger scale by magnitude wins, here 2 from -2 over 0.5, and is used both ways to keep
    // the circle round.
    EXPECT_EQ(c.halfSize(), Vec2(2, 2));
}

TEST(ContactShape, RefusesNegativeOrNonFiniteSizes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_THROW(ContactShape::box(-1, 1), std::invalid_argument);
    // NaN compares false with everything, so a check for size < 0 alone would let it through.
    EXPECT_THROW(ContactShape::box(1, nan), std::invalid_argument);
    EXPECT_THROW(ContactShape::circle(-0.5f), std::invalid_argument);
    EXPECT_THROW(ContactShape::diamond(inf, 1), std::invalid_argument);
    // Caught by hand because the message is checked too: the width 2 is fine, so the text has to
    // name the height.
    try {
        ContactShape::diamond(2, -3);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("diamond height"), std::string::npos) << e.what();
    }
    // Zero is the smallest size allowed; the overlap table relies on it for its flat cells and its
    // point-sized box.
    EXPECT_NO_THROW(ContactShape::box(0, 0));
}
