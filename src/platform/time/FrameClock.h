// The frame clock: game time (scaled) and real time (unscaled) as the main loop advances them.
#pragma once

#include <cstdint>

namespace farm {

// One per game loop. The loop calls advance() once per frame with the real frame time; everything
// that waits or animates reads the clock instead of the wall clock, so headless runs with a fixed
// step are exactly repeatable. Times are doubles so an hour-long session keeps sub-millisecond
// resolution.
class FrameClock {
public:
    // Advances by one frame of `realDt` seconds; game time moves by realDt * timeScale.
    void advance(double realDt);

    double time() const { return time_; }                 // game seconds since start
    double unscaledTime() const { return unscaledTime_; } // real seconds since start
    float deltaTime() const { return dt_; }               // game seconds of the last frame
    float unscaledDeltaTime() const { return unscaledDt_; }
    std::int64_t frameCount() const { return frames_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

private:
    double time_ = 0;
    double unscaledTime_ = 0;
    float dt_ = 0;
    float unscaledDt_ = 0;
    float timeScale_ = 1;
    std::int64_t frames_ = 0;
};

} // namespace farm
