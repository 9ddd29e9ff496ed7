// Breakpoint lookup and interpolation.
#include "platform/audio/Envelope.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace farm {

// Stores points in time order and reads values between them by straight-line interpolation. The
// constructors establish what at() relies on: at least one point, and times that do not decrease.
Envelope::Envelope(std::initializer_list<Point> points) : Envelope(std::vector<Point>(points)) {}

Envelope::Envelope(std::vector<Point> points) : points_(std::move(points)) {
    if (points_.empty()) throw std::invalid_argument("Envelope: needs at least one point");
    for (std::size_t i = 1; i < points_.size(); ++i) {
        // Equal times are allowed and make a jump.
        if (points_[i].time < points_[i - 1].time) {
            throw std::invalid_argument("Envelope: point " + std::to_string(i) + " goes back in time");
        }
    }
}

float Envelope::at(double time) const {
    if (time <= points_.front().time) return points_.front().value;
    if (time >= points_.back().time) return points_.back().value;
    // The two returns above guarantee a point on both sides, so `after - 1` is valid. At an inner
    // jump the later point wins.
    auto after = std::upper_bound(points_.begin(), points_.end(), time,
                                  [](double t, const Point& p) { return t < p.time; });
    auto before = after - 1;
    const double span = after->time - before->time;
    if (span <= 0) return after->value;
    const double f = (time - before->time) / span;
    return static_cast<float>(before->value + (after->value - before->value) * f);
}

} // namespace farm
