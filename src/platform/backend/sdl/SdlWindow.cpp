// Window and renderer set-up, presenting, and the event loop's translation to InputEvents.
#include "platform/backend/sdl/SdlWindow.h"

#include "platform/backend/sdl/FontLocator.h"
#include "platform/backend/sdl/SdlDrawer.h"
#include "platform/backend/sdl/SdlInputTranslator.h"
#include "platform/backend/sdl/SdlLifecycle.h"
#include "platform/render/PictureLibrary.h"

#include <SDL.h>

#include <stdexcept>

namespace farm {

namespace {

// SDL_GetError holds the message of the last failure, so this has to be called straight after the
// call that failed, before any clean-up can replace it. "can't open the window" comes out as that
// text, a colon and SDL's reason.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

} // namespace

// The order matters. Hints go in before SDL starts, and the checks that need no SDL run first, so
// a bad option throws with nothing to undo. Once SDL is up, the rest runs in a try block, because
// a constructor that throws never reaches the destructor.
SdlWindow::SdlWindow(SdlWindowOptions options) : options_(std::move(options)) {
    // Touches and clicks each take one path: no mouse events made from touches, no touches made
    // from the mouse (the translator drops any that still come).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android's back button then arrives as a key event, where by default it would leave the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");

    // Fonts first: a missing font is a clear error before any window flashes up.
    const FontFiles fonts = FontLocator(options_.fontDirectory).locate();
    if (options_.artDirectory.empty()) options_.artDirectory = PictureLibrary::instance().artDirectory();
    if (options_.width <= 0 || options_.height <= 0)
        throw std::runtime_error("the window size must be positive, got " + std::to_string(options_.width) +
                                 " x " + std::to_string(options_.height));

    // Kept outside the try block: the handler quits the subsystems, and that must only balance a
    // start that worked.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) fail("can't start SDL video");
    try {
        lifecycle_ = std::make_unique<SdlLifecycle>();
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        fullscreen_ = options_.fullscreen;
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options_.width, options_.height, flags);
        if (!window_) fail("can't open the window");
        SDL_SetWindowMinimumSize(window_, 320, 180);

        if (!options_.softwareRenderer) {
            Uint32 rflags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
            renderer_ = SDL_CreateRenderer(window_, -1, rflags);
            if (!renderer_) SDL_Log("no accelerated renderer (%s); drawing in software", SDL_GetError());
        }
        // Reached with no renderer either because software was asked for or because the
        // accelerated one failed, so both cases share this call.
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) fail("can't make a renderer");
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer_, &info) == 0) {
            accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
            rendererName_ = info.name ? info.name : "";
        }
        drawer_ =
            std::make_unique<SdlDrawer>(renderer_, options_.artDirectory, fonts, options_.textureCacheBytes);
        input_ = std::make_unique<SdlInputTranslator>();
        // Needs the window and the renderer, so it comes last; the sizes are then valid before the
        // first event or draw.
        updateSizes();
    } catch (...) {
        // The destructor's order, but the window or renderer may still be null here, depending on
        // which step threw.
        drawer_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        lifecycle_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw;
    }
}

SdlWindow::~SdlWindow() {
    drawer_.reset(); // textures before the renderer they belong to
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    lifecycle_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::setLifecycleCallbacks(std::function<void()> onSuspend, std::function<void()> onResume) {
    lifecycle_->setCallbacks(std::move(onSuspend), std::move(onResume));
}

// Keeps both sizes because they differ on high-DPI screens: a 1280 x 720 window at double density
// has 2560 x 1440 pixels. If SDL can't tell the output size, one pixel per window unit is assumed.
void SdlWindow::updateSizes() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    windowSize_ = {float(w), float(h)};
    int pw = 0, ph = 0;
    if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0) {
        pw = w;
        ph = h;
    }
    pixelSize_ = {float(pw), float(ph)};
}

void SdlWindow::setFullscreen(bool fullscreen) {
    if (fullscreen == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        SDL_Log("can't %s fullscreen: %s", fullscreen ? "enter" : "leave", SDL_GetError());
        return;
    }
    // Set only once SDL has agreed, so a failed switch can be tried again instead of being stopped
    // by the check at the top. The sizes are left to the size event that pollEvents handles.
    fullscreen_ = fullscreen;
}

// Uses the pixel size from the last updateSizes, so poll events before drawing or a resized window
// is drawn at its old size.
void SdlWindow::draw(const DrawList& list) {
    drawer_->draw(list, int(pixelSize_.x), int(pixelSize_.y));
}

void SdlWindow::present() {
    SDL_RenderPresent(renderer_);
}

std::size_t SdlWindow::textureBytes() const {
    return drawer_->cache().bytes();
}

std::vector<InputEvent> SdlWindow::pollEvents() {
    std::vector<InputEvent> out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_RENDER_DEVICE_RESET) {
            // The GPU context was lost (Android, Direct3D): every texture went with it.
            drawer_->forgetTextures();
            continue;
        }
        if (e.type == SDL_RENDER_TARGETS_RESET) {
            // Render targets lost what was drawn into them: the kept ground is drawn anew.
            drawer_->forgetDrawnTargets();
            continue;
        }
        // SIZE_CHANGED also comes when the program itself changes the size, while RESIZED is only
        // sent for changes from outside. The update precedes translate, which is handed both
        // sizes.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateSizes();
        input_->translate(e, {windowSize_, pixelSize_}, out);
    }
    return out;
}

} // namespace farm
