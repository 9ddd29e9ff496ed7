// Frame clock arithmetic.
#include "platform/time/FrameClock.h"

namespace farm {

void FrameClock::advance(double realDt) {
    // A negative step counts as zero, so neither time runs backwards; the frame is still counted.
    if (realDt < 0) realDt = 0;
    unscaledDt_ = static_cast<float>(realDt);
    dt_ = static_cast<float>(realDt * timeScale_);
    unscaledTime_ += realDt;
    time_ += realDt * timeScale_;
    ++frames_;
}

} // namespace farm
