// The event watch behind the app lifecycle callbacks.
#include "platform/backend/sdl/SdlLifecycle.h"

#include <SDL.h>

namespace farm {

SdlLifecycle::SdlLifecycle() {
    // The callbacks are still empty when the watch goes in, so an event arriving before
    // setCallbacks finds nothing to run.
    SDL_AddEventWatch(&SdlLifecycle::watch, this);
}

SdlLifecycle::~SdlLifecycle() {
    // SDL finds the watch by function and user data together, so both must equal what the
    // constructor passed.
    SDL_DelEventWatch(&SdlLifecycle::watch, this);
}

void SdlLifecycle::setCallbacks(std::function<void()> onSuspend, std::function<void()> onResume) {
    std::lock_guard lock(mutex_);
    onSuspend_ = std::move(onSuspend);
    onResume_ = std::move(onResume);
}

int SdlLifecycle::watch(void* self, SDL_Event* event) {
    auto* me = static_cast<SdlLifecycle*>(self);
    // Copied under the lock but run after its release: a callback may then call setCallbacks
    // without deadlocking on mutex_, and one already copied can still run after being replaced.
    std::function<void()> call;
    {
        std::lock_guard lock(me->mutex_);
        switch (event->type) {
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_TERMINATING:
            case SDL_QUIT:
                call = me->onSuspend_;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                call = me->onResume_;
                break;
            default:
                break;
        }
    }
    if (call) call();
    return 1; // watches can't drop events; the return value is ignored
}

} // namespace farm
