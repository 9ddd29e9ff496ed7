// Runs the timed routines of one game loop in a fixed, repeatable order.
#pragma once

#include "platform/time/FrameClock.h"
#include "platform/time/Routine.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace farm {

// Every routine of the game is an entry here. The loop calls tick() once per frame; routines that
// are due resume in order of due time, then start order, so two plots planted in the same frame
// always tick in the order they were planted. An entry may name an owner (a node id); the scene
// stops a node's routines when the node is destroyed.
//
// Waits are kept in queues by due time (one per clock, and a list for the next frame), and
// routines are indexed by owner, so a tick looks only at what is due and stopping a node's
// routines looks only at that node's.
class Scheduler {
public:
    explicit Scheduler(const FrameClock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine at once up to its first wait, like a call, and keeps it until it ends.
    RoutineHandle start(Routine routine, std::uint64_t owner = 0);
    // Ends a routine where it waits; a routine that stops itself ends at its next wait.
    void stop(RoutineHandle h);
    void stopOwner(std::uint64_t owner);
    void stopAll();
    bool running(RoutineHandle h) const { return entries_.count(h.id) != 0; }
    std::size_t count() const { return entries_.size(); }

    // Resumes every routine that is due at the clock's current time.
    void tick();

    // Called by the awaiters of Routine.h.
    void suspend(std::uint64_t entry, std::coroutine_handle<> current, WaitKind kind, double seconds);

private:
    struct Entry {
        Routine::Handle root;
        std::coroutine_handle<> current;
        std::uint64_t owner = 0;
        WaitKind kind = WaitKind::NextFrame;
        double due = 0;         // seconds on the clock of `kind`; for NextFrame, the frame
        std::uint64_t wait = 0; // which wait this is; queue items of earlier waits are stale
        bool running = false;
        bool stopRequested = false;
    };
    // One wait in a queue: the entry, when it is due and which of its waits it was.
    struct Queued {
        double due;
        std::uint64_t id;
        std::uint64_t wait;
        // Earliest first (a min-heap through std::push_heap with this as "less").
        bool operator<(const Queued& o) const { return due != o.due ? due > o.due : id > o.id; }
    };

    void resume(std::uint64_t id);
    void finish(std::map<std::uint64_t, Entry>::iterator it);
    // Moves the waits that are due at `now` (plus the slack) from a queue into due_.
    void takeDue(std::vector<Queued>& queue, double now);
    bool current(const Queued& q) const;

    const FrameClock& clock_;
    std::map<std::uint64_t, Entry> entries_;
    std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> byOwner_;
    std::vector<Queued> gameQueue_, realQueue_; // heaps
    std::vector<Queued> nextFrame_;             // in the order asked
    std::vector<Queued> due_;                   // scratch of tick()
    std::uint64_t nextId_ = 1;
    std::uint64_t nextWait_ = 1;
};

} // namespace farm
