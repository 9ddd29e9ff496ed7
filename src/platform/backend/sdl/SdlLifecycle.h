// Hears the operating system's "going to the background" and "terminating" the moment SDL does.
#pragma once

#include <functional>
#include <mutex>

union SDL_Event;

namespace farm {

// Mobile systems may freeze or kill the app right after telling it it is leaving the foreground,
// before the main loop polls another event. So this installs an SDL event watch, which SDL calls
// as each event is pushed (on Android from the system's own thread), and runs `onSuspend` there
// and then for SDL_APP_WILLENTERBACKGROUND, SDL_APP_TERMINATING and SDL_QUIT, and `onResume` for
// SDL_APP_DIDENTERFOREGROUND. The game passes a suspend that commits the store and pauses audio;
// both must be safe to call from another thread than the main loop's. Owned by SdlWindow, which
// also reports these moments to the engine as Background / Foreground / Quit events.
class SdlLifecycle {
public:
    SdlLifecycle();
    ~SdlLifecycle();
    SdlLifecycle(const SdlLifecycle&) = delete;
    SdlLifecycle& operator=(const SdlLifecycle&) = delete;

    void setCallbacks(std::function<void()> onSuspend, std::function<void()> onResume);

private:
    static int watch(void* self, SDL_Event* event);

    std::mutex mutex_;
    std::function<void()> onSuspend_, onResume_;
};

} // namespace farm
