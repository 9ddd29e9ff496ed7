// The game's window on desktop and mobile: SDL window, renderer, draw-list presenting and input.
#pragma once

#include "platform/input/InputEvent.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Types.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;

namespace farm {

class SdlDrawer;
class SdlInputTranslator;
class SdlLifecycle;

struct SdlWindowOptions {
    std::string title = "Nông trại";
    int width = 1280, height = 720; // in window units (points on high-DPI screens)
    bool fullscreen = false;        // desktop-sized fullscreen; mobile windows always are
    bool vsync = true;
    bool softwareRenderer = false; // skip the accelerated renderer
    std::string artDirectory;      // where the <name>.svg files are; empty: PictureLibrary's
    std::string fontDirectory;     // searched first for the fonts (see FontLocator)
    std::size_t textureCacheBytes = 160u << 20;
};

// What the app's main loop talks to on a real device: a resizable, high-DPI-aware window with an
// accelerated, vsynced renderer (falling back to the software one) that draws the engine's draw
// list letterboxed to 16:9 through the SdlDrawer, and turns SDL's events into InputEvents
// (SdlInputTranslator). It also installs the lifecycle watch (SdlLifecycle) that lets the game
// save the moment the system sends it to the background. One per process; it starts and stops
// SDL's video and events. A frame of the main loop:
//
//     SdlWindow window({.width = 1280, .height = 720, .fullscreen = args.fullscreen});
//     window.setLifecycleCallbacks([&] { store.flush(); audio.pause(); }, [&] { audio.resume(); });
//     while (!engine.quitRequested()) {
//         for (const InputEvent& e : window.pollEvents()) engine.post(e); // Resize, Quit too
//         engine.screenWidth = window.pixelSize().x;
//         engine.screenHeight = window.pixelSize().y;
//         engine.frame(dt);
//         window.draw(engine.drawList());
//         window.present();
//     }
class SdlWindow {
public:
    // Throws FontNotFoundError when a font is missing (before any window opens) and
    // std::runtime_error when SDL can't make the window or a renderer.
    explicit SdlWindow(SdlWindowOptions options = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Clears the window and draws `list` into its letterbox (black bars outside it).
    void draw(const DrawList& list);
    // Shows what was drawn (waits for vsync when it is on).
    void present();
    // Bytes of the pictures and labels its texture cache holds (what memory figures report).
    std::size_t textureBytes() const;
    // Every event since the last call, in order, already in reference units (see
    // SdlInputTranslator). A size change updates pixelSize() before its Resize event is returned.
    std::vector<InputEvent> pollEvents();

    // Run from SDL's event watch the moment the system announces it (see SdlLifecycle): possibly
    // on another thread, before pollEvents sees the event. `onSuspend` should commit the store and
    // pause audio at once; the system may give the app no more time. Quitting calls it too.
    void setLifecycleCallbacks(std::function<void()> onSuspend, std::function<void()> onResume = {});

    // Switches between a window and desktop-sized fullscreen; a Resize event follows.
    void setFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }

    // The drawable size in real pixels (what Resize events carry and what draw() fills).
    Vec2 pixelSize() const { return pixelSize_; }
    // The window's size in window units (points; smaller than pixelSize on high-DPI screens).
    Vec2 windowSize() const { return windowSize_; }
    bool accelerated() const { return accelerated_; }
    const std::string& rendererName() const { return rendererName_; }

private:
    void updateSizes();

    SdlWindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlLifecycle> lifecycle_;
    std::unique_ptr<SdlDrawer> drawer_;
    std::unique_ptr<SdlInputTranslator> input_;
    Vec2 windowSize_, pixelSize_;
    bool accelerated_ = false;
    bool fullscreen_ = false;
    std::string rendererName_;
};

} // namespace farm
