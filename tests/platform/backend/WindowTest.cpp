// The window on SDL's dummy video driver: sizes, drawing, events and the lifecycle watch.
#include "HeadlessSdl.h"

#include "platform/backend/sdl/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>

namespace farm {
namespace {

// Opens SdlWindow objects without a real screen and checks what they report back. Each test fills
// an SdlWindowOptions, with the art directory from test::artDirectory(), and builds its own window
// from it. For events, event() makes zero-filled SDL events that the test pushes onto SDL's queue;
// the lifecycle counters are read before polling, and types() then reduces the polled list to its
// kinds so that their order can be compared.
SDL_Event event(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

std::vector<InputEvent::Type> types(const std::vector<InputEvent>& events) {
    std::vector<InputEvent::Type> out;
    for (const auto& e : events) out.push_back(e.type);
    return out;
}

TEST(SdlWindow, OpensDrawsAndReportsItsSizeOnTheDummyDriver) {
    SdlWindowOptions options;
    options.width = 1000;
    options.height = 720;
    options.artDirectory = test::artDirectory();
    SdlWindow window(options);
    EXPECT_EQ(window.pixelSize(), (Vec2{1000, 720}));
    EXPECT_EQ(window.windowSize(), (Vec2{1000, 720}));
    EXPECT_FALSE(window.fullscreen());
    DrawList list;
    DrawItem tile;
    tile.picture = "svg:tile_grass";
    tile.rect = {100, 100, 200, 100};
    list.items.push_back(tile);
    window.draw(list);
    window.present();
    window.pollEvents();
}

TEST(SdlWindow, BadSizesAreRefused) {
    SdlWindowOptions options;
    options.width = 0;
    options.artDirectory = test::artDirectory();
    // The braces matter: SdlWindow(options) as a statement would declare a new variable called
    // options instead of building a window from these.
    EXPECT_THROW(SdlWindow{options}, std::runtime_error);
}

TEST(SdlWindow, TheSystemsGoodbyeReachesTheGameBeforeTheNextPoll) {
    SdlWindowOptions options;
    options.artDirectory = test::artDirectory();
    SdlWindow window(options);
    // Empties the queue of whatever opening the window left there, so the list compared at the end
    // holds just the pushed events.
    window.pollEvents();
    std::atomic<int> suspends{0}, resumes{0};
    window.setLifecycleCallbacks([&] { ++suspends; }, [&] { ++resumes; });

    // SDL runs the watch as the event is pushed: the store is committed before the main loop
    // gets to poll (on Android it may never get to).
    SDL_Event background = event(SDL_APP_WILLENTERBACKGROUND);
    SDL_PushEvent(&background);
    EXPECT_EQ(suspends.load(), 1);
    SDL_Event foreground = event(SDL_APP_DIDENTERFOREGROUND);
    SDL_PushEvent(&foreground);
    EXPECT_EQ(resumes.load(), 1);
    SDL_Event escape = event(SDL_KEYDOWN);
    escape.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&escape);
    SDL_Event terminating = event(SDL_APP_TERMINATING);
    SDL_PushEvent(&terminating);
    SDL_Event quit = event(SDL_QUIT);
    SDL_PushEvent(&quit);
    // Going to the background counted one; terminating and quit add one each, giving 3, and both
    // come out of the poll as Quit.
    EXPECT_EQ(suspends.load(), 3);

    using T = InputEvent::Type;
    EXPECT_EQ(types(window.pollEvents()),
              (std::vector<T>{T::Background, T::Foreground, T::Back, T::Quit, T::Quit}));
}

TEST(SdlWindow, GoingFullscreenResizesAndSaysSo) {
    SdlWindowOptions options;
    options.width = 640;
    options.height = 480;
    options.artDirectory = test::artDirectory();
    SdlWindow window(options);
    window.pollEvents();
    window.setFullscreen(true);
    ASSERT_TRUE(window.fullscreen());
    const auto events = window.pollEvents();
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    const Vec2 full{float(desktop.w), float(desktop.h)};
    EXPECT_EQ(window.pixelSize(), full);
    bool resized = false;
    // One Resize to the desktop's size is enough; other events neither help nor fail the test.
    for (const auto& e : events) resized = resized || (e.type == InputEvent::Type::Resize && e.size == full);
    EXPECT_TRUE(resized) << "no Resize to " << full.x << " x " << full.y;
}

} // namespace
} // namespace farm
