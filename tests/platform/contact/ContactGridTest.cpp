// The broad-phase grid against a plain scan of every box, on random and awkward layouts.
#include "platform/contact/ContactGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace farm;

namespace {

bool meets(const GridBox& b, Vec2 lo, Vec2 hi) {
    return b.lo.x <= hi.x && b.hi.x >= lo.x && b.lo.y <= hi.y && b.hi.y >= lo.y;
}

std::vector<std::uint32_t> scan(const std::vector<GridBox>& boxes, Vec2 lo, Vec2 hi) {
    std::vector<std::uint32_t> out;
    for (std::uint32_t i = 0; i < boxes.size(); ++i)
        if (meets(boxes[i], lo, hi)) out.push_back(i);
    return out;
}

GridBox around(Vec2 c, Vec2 half) {
    return {c - half, c + half};
}

// Queries a grid with many boxes, boxes' own corners and points, against the plain scan; each
// index must come back once.
void expectSameAsScan(const std::vector<GridBox>& boxes, std::mt19937& rng, float spread) {
    ContactGrid grid;
    grid.build(boxes);
    EXPECT_LE(grid.cellCount(), 4 * boxes.size() + 16);
    std::uniform_real_distribution<float> pos(-spread, spread), size(0, spread / 10);
    std::vector<GridBox> queries;
    for (int q = 0; q < 300; ++q) queries.push_back(around({pos(rng), pos(rng)}, {size(rng), size(rng)}));
    for (const auto& b : boxes) queries.push_back(b);            // the box itself
    for (const auto& b : boxes) queries.push_back({b.hi, b.hi}); // touching at a corner
    queries.push_back({{-1e30f, -1e30f}, {1e30f, 1e30f}});       // everything
    for (const auto& q : queries) {
        std::vector<std::uint32_t> got;
        grid.query(q.lo, q.hi, got);
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, scan(boxes, q.lo, q.hi))
            << "query " << q.lo.x << "," << q.lo.y << " .. " << q.hi.x << "," << q.hi.y;
    }
}

} // namespace

TEST(ContactGrid, AgreesWithAPlainScanOnRandomLayouts) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> count(0, 400);
        std::uniform_real_distribution<float> pos(-50, 50), size(0, 6);
        std::vector<GridBox> boxes;
        const int n = count(rng);
        for (int i = 0; i < n; ++i) boxes.push_back(around({pos(rng), pos(rng)}, {size(rng), size(rng)}));
        expectSameAsScan(boxes, rng, 60);
    }
}

TEST(ContactGrid, AgreesOnAwkwardLayouts) {
    std::mt19937 rng(7);
    // A farm of cells plus one far-flung area: the grid must stay small and still find both.
    std::vector<GridBox> farAway;
    for (int x = 0; x < 30; ++x)
        for (int z = 0; z < 30; ++z) farAway.push_back(around({(x - z) * 1.f, (x + z) * 0.5f}, {1, 0.5f}));
    farAway.push_back(around({1e6f, -1e6f}, {1, 1}));
    expectSameAsScan(farAway, rng, 40);

    // Every box zero-sized and at the same point.
    expectSameAsScan(std::vector<GridBox>(50, GridBox{{3, 3}, {3, 3}}), rng, 5);
    // One huge box over many small ones.
    std::vector<GridBox> huge(100, around({0, 0}, {0.1f, 0.1f}));
    huge.push_back(around({0, 0}, {1000, 1000}));
    expectSameAsScan(huge, rng, 20);
    // Coordinates too far apart for float cells.
    expectSameAsScan({around({-3e38f, 0}, {1, 1}), around({3e38f, 0}, {1, 1}), around({0, 0}, {1, 1})}, rng,
                     10);
}

TEST(ContactGrid, RebuildsCleanly) {
    ContactGrid grid;
    std::vector<std::uint32_t> got;
    grid.build({around({0, 0}, {1, 1}), around({10, 10}, {1, 1})});
    grid.build({around({10, 10}, {1, 1})});
    grid.query({-1, -1}, {1, 1}, got);
    EXPECT_TRUE(got.empty());
    grid.query({9, 9}, {9, 9}, got);
    EXPECT_EQ(got, std::vector<std::uint32_t>{0});
    grid.build({});
    got.clear();
    grid.query({-1e9f, -1e9f}, {1e9f, 1e9f}, got);
    EXPECT_TRUE(got.empty());
}
