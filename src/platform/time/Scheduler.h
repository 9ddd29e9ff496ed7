// Runs the timed routines of one game loop in a fixed, repeatable order.
#pragma once

#include "platform/time/FrameClock.h"
#include "platform/time/Routine.h"

#include <cstdint>
#include <map>

namespace farm {

// Every routine of the game is an entry here. The loop calls tick() once per frame; routines that
// are due resume in order of due time, then start order, so two plots planted in the same frame
// always tick in the order they were planted. An entry may name an owner (a node id); the scene
// stops a node's routines when the node is destroyed.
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
        double due = 0; // seconds on the clock of `kind`; for NextFrame, the frame
        bool running = false;
        bool stopRequested = false;
    };

    void resume(std::uint64_t id);
    void finish(std::map<std::uint64_t, Entry>::iterator it);

    const FrameClock& clock_;
    std::map<std::uint64_t, Entry> entries_;
    std::uint64_t nextId_ = 1;
};

} // namespace farm
