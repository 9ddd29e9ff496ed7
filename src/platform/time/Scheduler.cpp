// Scheduler: due-time order, stopping (also from inside a routine), owners.
#include "platform/time/Scheduler.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace farm {

namespace {
// Fixed-step clocks add 1/60 sixty times; a hair of slack makes "wait(1)" due on frame 60.
constexpr double kSlack = 1e-6;
} // namespace

Scheduler::~Scheduler() {
    stopAll();
}

RoutineHandle Scheduler::start(Routine routine, std::uint64_t owner) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    std::uint64_t id = nextId_++;
    h.promise().scheduler = this;
    h.promise().entry = id;
    Entry& e = entries_[id];
    e.root = h;
    e.current = h;
    e.owner = owner;
    byOwner_[owner].push_back(id);
    // Runs the routine up to its first wait before start() returns. It may even end here, and the
    // handle then names an entry that is already gone.
    resume(id);
    return RoutineHandle{id};
}

void Scheduler::suspend(std::uint64_t entry, std::coroutine_handle<> current, WaitKind kind, double seconds) {
    auto it = entries_.find(entry);
    if (it == entries_.end()) throw std::logic_error("routine waits on an entry that does not exist");
    Entry& e = it->second;
    e.current = current;
    e.kind = kind;
    // A fresh number makes earlier queue items of this entry stale: current() compares it, and
    // they are dropped when they come up.
    e.wait = nextWait_++;
    if (kind == WaitKind::NextFrame || seconds <= 0) {
        e.kind = WaitKind::NextFrame;
        // tick() resumes the entry once the frame count is above this value, so a wait asked for
        // in frame 7 ends in frame 8 at the earliest.
        e.due = static_cast<double>(clock_.frameCount());
        nextFrame_.push_back({e.due, entry, e.wait});
        return;
    }
    std::vector<Queued>& queue = kind == WaitKind::GameTime ? gameQueue_ : realQueue_;
    e.due = kind == WaitKind::GameTime ? clock_.time() + seconds : clock_.unscaledTime() + seconds;
    queue.push_back({e.due, entry, e.wait});
    std::push_heap(queue.begin(), queue.end());
    // Waits of routines stopped early stay queued until their time; drop them now and then.
    if (queue.size() > 2 * entries_.size() + 64) {
        std::erase_if(queue, [&](const Queued& q) { return !this->current(q); });
        std::make_heap(queue.begin(), queue.end());
    }
}

bool Scheduler::current(const Queued& q) const {
    auto it = entries_.find(q.id);
    return it != entries_.end() && it->second.wait == q.wait;
}

void Scheduler::resume(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    const std::uint64_t wait = it->second.wait;
    it->second.running = true;
    it->second.current.resume();
    // The routine may have started or stopped others; look ourselves up again.
    it = entries_.find(id);
    Entry& e = it->second;
    e.running = false;
    if (e.root.done() || e.stopRequested) {
        // The error is copied first, since finish() destroys the promise that holds it, and thrown
        // last, when the entry has left the tables.
        std::exception_ptr error = e.root.done() ? e.root.promise().error : nullptr;
        finish(it);
        if (error) std::rethrow_exception(error);
        return;
    }
    // Suspended on something other than a wait: it stays due as it was.
    if (e.wait == wait) {
        // The queue item that led here is used up, so without a new one the routine would never be
        // resumed.
        e.wait = nextWait_++;
        if (e.kind == WaitKind::NextFrame) {
            nextFrame_.push_back({e.due, id, e.wait});
        } else {
            std::vector<Queued>& queue = e.kind == WaitKind::GameTime ? gameQueue_ : realQueue_;
            queue.push_back({e.due, id, e.wait});
            std::push_heap(queue.begin(), queue.end());
        }
    }
}

void Scheduler::finish(std::map<std::uint64_t, Entry>::iterator it) {
    Routine::Handle root = it->second.root;
    if (auto owned = byOwner_.find(it->second.owner); owned != byOwner_.end()) {
        auto& ids = owned->second;
        if (auto at = std::find(ids.begin(), ids.end(), it->first); at != ids.end()) {
            *at = ids.back();
            // Filling the gap with the last id loses the start order, which is why stopOwner()
            // sorts.
            ids.pop_back();
        }
        if (ids.empty()) byOwner_.erase(owned);
    }
    // The entry goes first: destroying the frame runs the destructors of its locals, and a stop()
    // of the same id from there must find nothing, or the frame would be destroyed twice.
    entries_.erase(it);
    root.destroy();
}

void Scheduler::stop(RoutineHandle h) {
    auto it = entries_.find(h.id);
    if (it == entries_.end()) return;
    if (it->second.running) {
        // A frame can't be destroyed while it runs; resume() finishes it when control comes back.
        it->second.stopRequested = true;
        return;
    }
    finish(it);
}

void Scheduler::stopOwner(std::uint64_t owner) {
    auto owned = byOwner_.find(owner);
    if (owned == byOwner_.end()) return;
    // A copy, since finish() changes this list and erases it when empty.
    std::vector<std::uint64_t> ids = owned->second;
    std::sort(ids.begin(), ids.end()); // in the order they were started
    for (auto id : ids) stop(RoutineHandle{id});
}

void Scheduler::stopAll() {
    std::vector<std::uint64_t> ids;
    for (auto& [id, e] : entries_) ids.push_back(id);
    for (auto id : ids) stop(RoutineHandle{id});
}

void Scheduler::takeDue(std::vector<Queued>& queue, double now) {
    std::vector<Queued> busy;
    while (!queue.empty() && queue.front().due <= now + kSlack) {
        std::pop_heap(queue.begin(), queue.end());
        const Queued q = queue.back();
        queue.pop_back();
        if (!current(q)) continue;
        if (entries_.find(q.id)->second.running)
            busy.push_back(q);
        else
            due_.push_back(q);
    }
    // Put back only after the loop; pushed inside it, a due item would reach the front again and
    // the loop would not end.
    for (const Queued& q : busy) {
        queue.push_back(q);
        std::push_heap(queue.begin(), queue.end());
    }
}

void Scheduler::tick() {
    due_.clear();
    const auto frame = static_cast<double>(clock_.frameCount());
    if (!nextFrame_.empty()) {
        // Requested during an earlier frame: resume, ordered as if due at that frame's start.
        std::vector<Queued> waiting = std::move(nextFrame_);
        nextFrame_.clear();
        for (const Queued& q : waiting) {
            if (!current(q)) continue;
            // The 1e9 sorts these ahead of timed waits: at game time 20, a wait from frame 1200
            // gets the key -999998780.
            if (q.due < frame && !entries_.find(q.id)->second.running)
                due_.push_back({clock_.time() - 1e9 + q.due, q.id, q.wait});
            else
                nextFrame_.push_back(q);
        }
    }
    takeDue(gameQueue_, clock_.time());
    takeDue(realQueue_, clock_.unscaledTime());
    // Held in a local so that a tick() called from a routine can't clear the list being walked.
    std::vector<Queued> due = std::move(due_);
    std::sort(due.begin(), due.end(),
              [](const Queued& a, const Queued& b) { return std::tie(a.due, a.id) < std::tie(b.due, b.id); });
    // A routine stopped by an earlier one in this loop has no entry any more, and resume() passes
    // over it.
    for (const Queued& d : due) resume(d.id);
    due_ = std::move(due);
}

} // namespace farm
