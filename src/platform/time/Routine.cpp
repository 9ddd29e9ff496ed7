// Routine frames: ownership, nesting and the link to the scheduler.
#include "platform/time/Routine.h"

#include "platform/time/Scheduler.h"

namespace farm {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    // Control goes straight to the routine that awaited this one, within the same resume; a
    // started root has no continuation, so control returns to the scheduler.
    if (auto c = h.promise().continuation) return c;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& p = handle_.promise();
    // The awaited routine shares the parent's entry, so a wait inside it makes the scheduler
    // resume the inner frame, not the parent.
    p.scheduler = parent.promise().scheduler;
    p.entry = parent.promise().entry;
    p.continuation = parent;
    return handle_;
}

void Routine::await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void WaitAwaiter::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->suspend(h.promise().entry, h, kind, seconds);
}

} // namespace farm
