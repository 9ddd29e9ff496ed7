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
    resume(id);
    return RoutineHandle{id};
}

void Scheduler::suspend(std::uint64_t entry, std::coroutine_handle<> current, WaitKind kind, double seconds) {
    auto it = entries_.find(entry);
    if (it == entries_.end()) throw std::logic_error("routine waits on an entry that does not exist");
    Entry& e = it->second;
    e.current = current;
    e.kind = kind;
    if (kind == WaitKind::NextFrame || seconds <= 0) {
        e.kind = WaitKind::NextFrame;
        e.due = static_cast<double>(clock_.frameCount());
    } else if (kind == WaitKind::GameTime) {
        e.due = clock_.time() + seconds;
    } else {
        e.due = clock_.unscaledTime() + seconds;
    }
}

void Scheduler::resume(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    it->second.running = true;
    it->second.current.resume();
    // The routine may have started or stopped others; look ourselves up again.
    it = entries_.find(id);
    Entry& e = it->second;
    e.running = false;
    if (e.root.done() || e.stopRequested) {
        std::exception_ptr error = e.root.done() ? e.root.promise().error : nullptr;
        finish(it);
        if (error) std::rethrow_exception(error);
    }
}

void Scheduler::finish(std::map<std::uint64_t, Entry>::iterator it) {
    Routine::Handle root = it->second.root;
    entries_.erase(it);
    root.destroy();
}

void Scheduler::stop(RoutineHandle h) {
    auto it = entries_.find(h.id);
    if (it == entries_.end()) return;
    if (it->second.running) {
        it->second.stopRequested = true;
        return;
    }
    finish(it);
}

void Scheduler::stopOwner(std::uint64_t owner) {
    std::vector<std::uint64_t> ids;
    for (auto& [id, e] : entries_)
        if (e.owner == owner) ids.push_back(id);
    for (auto id : ids) stop(RoutineHandle{id});
}

void Scheduler::stopAll() {
    std::vector<std::uint64_t> ids;
    for (auto& [id, e] : entries_) ids.push_back(id);
    for (auto id : ids) stop(RoutineHandle{id});
}

void Scheduler::tick() {
    struct Due {
        double due;
        std::uint64_t id;
    };
    std::vector<Due> due;
    const auto frame = static_cast<double>(clock_.frameCount());
    for (auto& [id, e] : entries_) {
        if (e.running) continue;
        switch (e.kind) {
            case WaitKind::NextFrame:
                // Requested during an earlier frame: resume, ordered as if due at that frame's start.
                if (e.due < frame) due.push_back({clock_.time() - 1e9 + e.due, id});
                break;
            case WaitKind::GameTime:
                if (e.due <= clock_.time() + kSlack) due.push_back({e.due, id});
                break;
            case WaitKind::RealTime:
                if (e.due <= clock_.unscaledTime() + kSlack) due.push_back({e.due, id});
                break;
        }
    }
    std::sort(due.begin(), due.end(),
              [](const Due& a, const Due& b) { return std::tie(a.due, a.id) < std::tie(b.due, b.id); });
    for (const Due& d : due) resume(d.id);
}

} // namespace farm
