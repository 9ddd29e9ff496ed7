/*
 * Hands the waiting items over in batches, so 100 items leave as 48, 48 and 4 in three calls; the
 * emptied vector then gives up its memory and the index returns to 0, ready for a new list.
 */
#include "platform/render/PictureRequests.h"

#include <algorithm>

namespace farm {

void PictureRequests::collect(DrawCollector& out) {
    const std::size_t end = std::min(items.size(), next_ + kPerFrame);
    for (; next_ < end; ++next_) out.addNearby(std::move(items[next_]));
    if (handedOut() && !items.empty()) {
        items.clear();
        items.shrink_to_fit();
        next_ = 0;
    }
}

} // namespace farm
