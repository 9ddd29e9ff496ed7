// The reports of a rewarded video, queued from any thread and handed out on the main loop.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

namespace farm::ads {

// What an advertising SDK tells about its rewarded video.
enum class VideoReport { Loaded, FailedToLoad, Closed, Rewarded };

const char* reportName(VideoReport r);

// An SDK may report on a thread of its own. Every report goes into this queue, whatever thread it
// comes from, and the main loop takes them out at the start of a frame in the order they arrived,
// so the game only ever sees them on its own thread. The one lock is held for a push or a swap.
class ReportQueue {
public:
    void post(VideoReport report);
    // Everything posted so far, oldest first; the queue is empty afterwards.
    std::deque<VideoReport> takeAll();
    std::size_t size() const;
    // How many reports were ever posted.
    std::size_t posted() const;
    // Blocks until `count` reports in all have been posted. No time limit: a test waits on a
    // worker thread this way without guessing how fast the machine is.
    void waitUntilPosted(std::size_t count) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::deque<VideoReport> queue_;
    std::size_t posted_ = 0;
};

} // namespace farm::ads
