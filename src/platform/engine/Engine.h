// The engine of one running game: clocks, routines, scene, tweens, input, contacts, drawing, store.
#pragma once

#include "platform/audio/Mixer.h"
#include "platform/engine/Notices.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Scene.h"
#include "platform/store/PrefStore.h"
#include "platform/time/DeviceClock.h"
#include "platform/time/FrameClock.h"
#include "platform/time/Scheduler.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace farm {

class Camera;
class Tweens;
class PointerRouter;
class ContactSystem;
struct InputEvent;

// Owns everything a running game needs from the platform and runs the frame in one fixed order
// (see frame()). Backends (the SDL window, the headless scenario runner) feed it input events and
// frame times and draw its draw list; the game builds its scene on it and reaches the device
// services through it. There is one Engine per run of the game; quitting destroys it.
class Engine {
public:
    Engine(PrefStore& store, DeviceClock& device, std::uint32_t seed = 20261222);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame: input, routines, tweens, update, contacts, late update, delayed destroys,
    // draw list (when `draw`), store commit, freeing destroyed nodes.
    void frame(double realDt, bool draw = true);
    // Input arrives between frames and is handled at the start of the next one, in order.
    void post(const InputEvent& e);

    const FrameClock& clock() const { return clock_; }
    FrameClock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    Scene& scene() { return *scene_; }
    // Replaces the scene by an empty one (the loading screen hands over to the farm this way).
    Scene& newScene();
    Tweens& tweens() { return *tweens_; }
    PointerRouter& input() { return *input_; }
    ContactSystem& contacts() { return *contacts_; }
    PrefStore& store() { return store_; }
    DeviceClock& device() { return device_; }
    const DrawList& drawList() const { return drawList_; }
    // What the bars beside the 16:9 view show from now on (DrawList::barsPicture); the game
    // sets its backdrop once, the engine keeps it across scenes.
    void setBars(std::string picture, Color tint = Color::white()) {
        drawList_.barsPicture = std::move(picture);
        drawList_.barsTint = tint;
    }
    void buildDrawList();
    // Asks the backend to make picture `id` ready, at the size a world sprite of it at scale 1
    // has in the current view, before anything shows it. Requests are handed out a few a frame
    // (kWarmPerFrame) in the order made; one already asked for is not asked again.
    void warmPicture(const std::string& id);
    static constexpr std::size_t kWarmPerFrame = 2;
    // The scene's first camera, if any.
    Camera* camera() const;

    // The game's sound: music, ambient and effect sources. The window's audio device plays it;
    // headless runs never pull from it, so it stays silent there.
    Mixer& audio() { return mixer_; }

    // The one random generator of the game (ambient sounds, rotations); scenarios fix its seed.
    std::mt19937& random() { return random_; }
    int randomRange(int minInclusive, int maxInclusive);

    // The window's size in device pixels (for the viewport fit and frame-rate display).
    float screenWidth = 1280, screenHeight = 720;

    // Requests the end of the run; the backend stops its loop after the current frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Typed news from a lower layer of the game to the layers above it (Notices.h).
    Notices& news() { return news_; }

    // One line of diagnostics (a damaged save read sane, say); line breaks and other control
    // characters become spaces. It goes to `logSink` when set, else to stderr.
    void log(const std::string& line);
    std::function<void(const std::string&)> logSink;

    // Actions for the back key (Android) / Escape; the game sets it.
    std::function<void()> onBack;

    // Work run at the start of every frame, after the clock advanced and before input: device
    // services that hand out on the main loop what reached them between frames (the rewarded
    // video's reports). Hooks run in the order added. The engine holds them weakly, so a service
    // that goes away (or outlives the engine) needs no goodbye.
    using FrameStartHook = std::shared_ptr<std::function<void()>>;
    void atFrameStart(const FrameStartHook& hook) { frameStart_.push_back(hook); }

private:
    FrameClock clock_;
    Scheduler scheduler_{clock_};
    PrefStore& store_;
    DeviceClock& device_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<PointerRouter> input_;
    std::unique_ptr<ContactSystem> contacts_;
    std::deque<InputEvent> pending_;
    DrawList drawList_;
    std::deque<std::string> warmQueue_;
    std::unordered_set<std::string> warmAsked_;
    Mixer mixer_;
    std::mt19937 random_;
    Notices news_;
    std::vector<std::weak_ptr<std::function<void()>>> frameStart_;
    bool quitRequested_ = false;
};

} // namespace farm
