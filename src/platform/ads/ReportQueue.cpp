/*
 * Passes video reports between threads through one locked queue. post adds a report and wakes
 * waiters, takeAll empties the queue, and posted_ keeps a running total that taking does not
 * lower.
 */
#include "platform/ads/ReportQueue.h"

namespace farm::ads {

const char* reportName(VideoReport r) {
    switch (r) {
        case VideoReport::Loaded:
            return "loaded";
        case VideoReport::FailedToLoad:
            return "failed to load";
        case VideoReport::Closed:
            return "closed";
        case VideoReport::Rewarded:
            return "rewarded";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

void ReportQueue::post(VideoReport report) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(report);
        ++posted_;
    }
    arrived_.notify_all();
}

std::deque<VideoReport> ReportQueue::takeAll() {
    std::deque<VideoReport> out;
    std::lock_guard lock(mutex_);
    // Swapping with an empty deque keeps the lock short however many reports wait.
    out.swap(queue_);
    return out;
}

std::size_t ReportQueue::size() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

std::size_t ReportQueue::posted() const {
    std::lock_guard lock(mutex_);
    return posted_;
}

void ReportQueue::waitUntilPosted(std::size_t count) const {
    std::unique_lock lock(mutex_);
    // After three posts and a takeAll, size is 0 but waiting for 3 still returns at once.
    arrived_.wait(lock, [&] { return posted_ >= count; });
}

} // namespace farm::ads
