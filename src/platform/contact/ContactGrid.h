// A uniform grid over the static contact areas' bounding boxes, rebuilt each step, for the broad phase.
#pragma once

#include "platform/scene/Types.h"

#include <cstdint>
#include <vector>

namespace farm {

// An axis-aligned box, lower and upper corners included.
struct GridBox {
    Vec2 lo, hi;
};

// The contact system's broad phase. Static areas may still move (a building being placed), so
// the grid is built from their boxes every step; that is a counting sort into flat arrays, with
// no allocation once the arrays have grown, and is skipped when the boxes are the same as last time. Each
// moving area then only looks at the cells its box covers instead of at every static area. The cell size
// follows the boxes' average size, and the cell count stays within a few per box, so one far-away or huge
// area cannot blow up memory.
class ContactGrid {
public:
    void build(const std::vector<GridBox>& boxes);
    // Appends to `out` the index (into the boxes given to build) of every box that meets
    // [lo, hi], each once, in no particular order.
    void query(Vec2 lo, Vec2 hi, std::vector<std::uint32_t>& out);

    std::size_t cellCount() const {
        return static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_);
    }

private:
    int column(float x) const;
    int row(float y) const;

    std::vector<GridBox> boxes_;
    Vec2 lo_{}, hi_{};
    float cell_ = 1, inverseCell_ = 1;
    bool built_ = false;
    struct Span {
        int c0, c1, r0, r1;
    };
    std::vector<Span> spans_; // per box: the cells it covers (scratch for build)
    int cols_ = 0, rows_ = 0;
    std::vector<std::uint32_t> cellStart_; // cellCount() + 1 offsets into items_
    std::vector<std::uint32_t> items_;     // box indices, cell by cell
    std::vector<std::uint32_t> seen_;      // per box: the last query that reported it
    std::uint32_t query_ = 0;
};

} // namespace farm
