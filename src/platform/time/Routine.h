// Timed routines: C++20 coroutines that wait game seconds, real seconds or one frame on the main loop.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace farm {

class Scheduler;

// Names a started routine so its starter can stop it later; stays safe to use after the routine
// ended (stopping an ended routine does nothing).
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// The coroutine type of every timed behaviour: `Routine grow() { co_await wait(1.0); ... }`.
// A Routine does nothing until a Scheduler starts it (or another routine co_awaits it, which runs
// it to its end as a sub-step of the awaiting routine). The object owns its coroutine frame until
// it is handed over.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        Scheduler* scheduler = nullptr;
        std::uint64_t entry = 0;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it inside the awaiting one, on the same schedule entry.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    Handle handle_;
};

enum class WaitKind { GameTime, RealTime, NextFrame };

// What `co_await wait(...)` suspends on. Only usable inside a Routine.
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after `seconds` of game (scaled) time; 0 or less means the next frame.
inline WaitAwaiter wait(double seconds) {
    return {WaitKind::GameTime, seconds};
}
// Whole seconds; also keeps `wait(0)` from meaning POSIX wait(int*) where <sys/wait.h> is seen.
inline WaitAwaiter wait(int seconds) {
    return {WaitKind::GameTime, static_cast<double>(seconds)};
}
// Resumes after `seconds` of real time, unaffected by the time scale.
inline WaitAwaiter waitReal(double seconds) {
    return {WaitKind::RealTime, seconds};
}
// Resumes on the next frame.
inline WaitAwaiter nextFrame() {
    return {WaitKind::NextFrame, 0};
}

} // namespace farm
