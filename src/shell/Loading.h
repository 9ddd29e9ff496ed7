// The loading screen: a timed progress bar, then the farm screen takes over.
#pragma once

#include "platform/render/DrawList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

#include <functional>
#include <future>
#include <vector>

namespace farm {

class Engine;
class Image;
class Label;
class Scene;

// The first scene of the game (scene 0). When it starts it runs the loading routine for the farm
// (scene 1): it starts the sound synthesis on a worker thread (the one slow part of starting that
// can run behind the screen), after a second it shows the bar and its text, fills the bar in a
// hundred steps of 1%, one step per frame at the least (0.005 s of real time each), then waits
// for the worker and builds the farm, which replaces this scene. The bar measures time, not
// work: the screen lasts about a second and a half plus a hundred frames. When the bar starts it
// also asks `farmPictures` (when set) for what the farm will draw first and hands that to the
// backend, which makes the pictures on its worker threads while the bar runs (PictureRequests):
// the farm's first frame then finds them made. Nothing waits for that work; a picture not done
// when the farm is built is waited for by the frame that first draws it.
//
// Scenes are built by the functions the app hands over: `enterFarm` makes the farm scene (it
// replaces the engine's scene, as FarmScreen::build does); scene 0 is this loading screen again.
class Loading : public Component {
public:
    using SceneBuilder = std::function<void(Engine&)>;
    static constexpr int kLoadingScene = 0;
    static constexpr int kFarmScene = 1;
    static constexpr int kSteps = 100;
    static constexpr double kFirstWait = 1.0;
    static constexpr double kStepWait = 0.005;

    // Throws std::invalid_argument when `enterFarm` is empty.
    Loading(Engine& engine, SceneBuilder enterFarm);
    ~Loading() override;

    // Replaces the engine's scene by the loading scene and returns its Loading. The scene:
    // "Main Camera" (locked, with the viewport fit), and the screen canvas "Canvas" with children
    // 0 "Background", 1 "Title", 2 "Art", 3 "LoadText" (the "Loading " caption), 4 "LoadImage"
    // (the bar: 0 "imgFill", 1 "txt" the percentage); 3 and 4 hidden until the bar starts.
    static Loading& build(Engine& engine, SceneBuilder enterFarm);

    // What the farm draws first (FarmScreen::firstPictures), asked for when the bar starts.
    std::function<std::vector<DrawItem>(Engine&)> farmPictures;

    NodeRef LoadImage;
    NodeRef LoadText;
    Ref<Image> imgFill;
    Ref<Label> txt;

    // Runs the loading routine for another scene index (0 this screen, 1 the farm), in place of
    // one already running. Throws std::invalid_argument for an index the game does not have.
    void LoadingSceneAsync(int scene);
    // Steps of the bar done so far (0 to kSteps).
    int progress() const { return steps_; }

    void start() override;

private:
    Routine load(SceneBuilder builder);
    SceneBuilder builderFor(int scene) const;

    Engine& engine_;
    SceneBuilder enterFarm_;
    RoutineHandle routine_;
    std::future<void> background_;
    int steps_ = 0;
    bool picturesAsked_ = false;
};

} // namespace farm
