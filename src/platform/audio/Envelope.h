// A piecewise-linear curve over time, used for amplitude envelopes and for pitch and formant contours.
#pragma once

#include <initializer_list>
#include <vector>

namespace farm {

// Most synthesised sounds are "this value goes there over that long": a moo rises and falls in
// pitch, a neigh's formants slide, a pluck's loudness jumps and decays. Writing those as a short list
// of (seconds, value) points keeps each recipe readable. Before the first point the curve holds the
// first value, after the last it holds the last.
class Envelope {
public:
    struct Point {
        double time;
        float value;
    };

    // Throws std::invalid_argument if there are no points or times go backwards.
    Envelope(std::initializer_list<Point> points);
    explicit Envelope(std::vector<Point> points);

    float at(double time) const;
    double duration() const { return points_.back().time; }

private:
    std::vector<Point> points_;
};

} // namespace farm
