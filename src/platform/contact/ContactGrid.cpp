// Uniform grid construction (a counting sort of boxes into cells) and box queries without repeats.
#include "platform/contact/ContactGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace farm {

namespace {

double cellsFor(float extentX, float extentY, float cell) {
    return (std::floor(extentX / cell) + 1.0) * (std::floor(extentY / cell) + 1.0);
}

bool meets(const GridBox& b, Vec2 lo, Vec2 hi) {
    return b.lo.x <= hi.x && b.hi.x >= lo.x && b.lo.y <= hi.y && b.hi.y >= lo.y;
}

} // namespace

void ContactGrid::build(const std::vector<GridBox>& boxes) {
    // Static areas seldom move: the same boxes as last time give the same grid.
    if (built_ && boxes.size() == boxes_.size() &&
        std::equal(boxes.begin(), boxes.end(), boxes_.begin(),
                   [](const GridBox& a, const GridBox& b) { return a.lo == b.lo && a.hi == b.hi; }))
        return;
    built_ = true;
    boxes_ = boxes;
    cols_ = rows_ = 0;
    inverseCell_ = 1;
    items_.clear();
    seen_.assign(boxes_.size(), 0);
    query_ = 0;
    if (boxes_.empty()) return;

    lo_ = boxes_[0].lo;
    hi_ = boxes_[0].hi;
    double sumW = 0, sumH = 0;
    for (const auto& b : boxes_) {
        lo_ = {std::min(lo_.x, b.lo.x), std::min(lo_.y, b.lo.y)};
        hi_ = {std::max(hi_.x, b.hi.x), std::max(hi_.y, b.hi.y)};
        sumW += b.hi.x - b.lo.x;
        sumH += b.hi.y - b.lo.y;
    }
    const float n = static_cast<float>(boxes_.size());
    const float extentX = hi_.x - lo_.x, extentY = hi_.y - lo_.y;

    // Cells about as large as an average box, so a box usually lands in one to four cells.
    float cell = static_cast<float>(std::max(sumW, sumH) / n);
    if (!(cell > 0)) cell = std::max(extentX, extentY) / std::sqrt(n);
    if (!(cell > 0)) cell = 1;
    // A few far-flung or tiny boxes would otherwise ask for a huge mostly empty grid.
    const double maxCells = 4.0 * n + 16;
    bool fits = std::isfinite(extentX) && std::isfinite(extentY);
    if (fits) {
        double cells = cellsFor(extentX, extentY, cell);
        if (cells > maxCells) cell *= static_cast<float>(std::sqrt(cells / maxCells));
        for (int tries = 0; tries < 64 && cellsFor(extentX, extentY, cell) > maxCells; ++tries) cell *= 1.25f;
        fits = cellsFor(extentX, extentY, cell) <= maxCells;
    }
    if (fits) {
        cell_ = cell;
        inverseCell_ = 1 / cell;
        cols_ = static_cast<int>(std::floor(extentX / cell)) + 1;
        rows_ = static_cast<int>(std::floor(extentY / cell)) + 1;
    } else {
        // Coordinates too far apart for float cells: one cell, so queries degrade to a plain scan.
        cell_ = std::numeric_limits<float>::infinity();
        inverseCell_ = 0;
        cols_ = rows_ = 1;
    }

    // Counting sort: count per cell, turn counts into starts, place, then shift the starts back.
    const std::size_t total = cellCount();
    cellStart_.assign(total + 1, 0);
    spans_.resize(boxes_.size());
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const auto& b = boxes_[i];
        Span& s = spans_[i];
        s = {column(b.lo.x), column(b.hi.x), row(b.lo.y), row(b.hi.y)};
        for (int r = s.r0; r <= s.r1; ++r)
            for (int c = s.c0; c <= s.c1; ++c) ++cellStart_[static_cast<std::size_t>(r) * cols_ + c];
    }
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < total; ++i) sum += std::exchange(cellStart_[i], sum);
    cellStart_[total] = sum;
    items_.resize(sum);
    for (std::uint32_t i = 0; i < boxes_.size(); ++i) {
        const Span& s = spans_[i];
        for (int r = s.r0; r <= s.r1; ++r)
            for (int c = s.c0; c <= s.c1; ++c)
                items_[cellStart_[static_cast<std::size_t>(r) * cols_ + c]++] = i;
    }
    for (std::size_t i = total - 1; i > 0; --i) cellStart_[i] = cellStart_[i - 1];
    cellStart_[0] = 0;
}

int ContactGrid::column(float x) const {
    float f = (x - lo_.x) * inverseCell_;
    if (!(f > 0)) return 0;
    return f >= static_cast<float>(cols_ - 1) ? cols_ - 1 : static_cast<int>(f);
}

int ContactGrid::row(float y) const {
    float f = (y - lo_.y) * inverseCell_;
    if (!(f > 0)) return 0;
    return f >= static_cast<float>(rows_ - 1) ? rows_ - 1 : static_cast<int>(f);
}

void ContactGrid::query(Vec2 lo, Vec2 hi, std::vector<std::uint32_t>& out) {
    if (cols_ == 0 || !meets({lo_, hi_}, lo, hi)) return;
    if (++query_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        query_ = 1;
    }
    const int c0 = column(lo.x), c1 = column(hi.x), r0 = row(lo.y), r1 = row(hi.y);
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            const std::size_t cellIndex = static_cast<std::size_t>(r) * cols_ + c;
            for (std::uint32_t k = cellStart_[cellIndex]; k < cellStart_[cellIndex + 1]; ++k) {
                const std::uint32_t i = items_[k];
                if (seen_[i] == query_) continue;
                seen_[i] = query_;
                if (meets(boxes_[i], lo, hi)) out.push_back(i);
            }
        }
    }
}

} // namespace farm
