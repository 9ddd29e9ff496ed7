// The loading screen and its routine.
#include "shell/Loading.h"

#include "assets/SoundBank.h"
#include "core/LanguageControl.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/ui/Build.h"
#include "shell/GameName.h"
#include "shell/TestResolustion.h"

#include <stdexcept>
#include <string>

namespace farm {

Loading::Loading(Engine& engine, SceneBuilder enterFarm) : engine_(engine), enterFarm_(std::move(enterFarm)) {
    if (!enterFarm_) throw std::invalid_argument("the loading screen needs a function that builds the farm");
}

Loading::~Loading() {
    // The worker only fills the process-wide sound bank; let it finish before we go.
    if (background_.valid()) background_.wait();
}

Loading& Loading::build(Engine& engine, SceneBuilder enterFarm) {
    using ui::Anchor;
    Scene& scene = engine.newScene();
    Node& camNode = scene.create("Main Camera");
    camNode.add<Camera>().locked = true;
    camNode.add<TestResolustion>(engine);

    const bool vi = CheckNgonNgu(engine);
    const Color brown = Color::rgb(110, 60, 20);
    Node& canvas = Canvas::createScreen(scene, "Canvas", 0);
    Image& background = ui::image(canvas, "Background", "", {kReferenceWidth, kReferenceHeight});
    background.color = Color::rgb(250, 236, 200);
    ui::stretch(background.node());
    Label& title = ui::label(canvas, "Title", gameName(vi), 72, brown, HAlign::Center, {1000, 110});
    title.bold = true;
    ui::place(title.node(), Anchor::Top, {0, -150});
    Label& art = ui::label(canvas, "Art", "🌻 🐔 🌽 🐄 🍎", 64, Color::white(), HAlign::Center, {800, 90});
    ui::place(art.node(), Anchor::Center, {0, 30});

    Label& caption = ui::label(canvas, "LoadText", "Loading ", 32, brown, HAlign::Center, {600, 48});
    caption.bold = true;
    LanguageControl::attach(engine, caption);
    ui::place(caption.node(), Anchor::Bottom, {0, 170});
    caption.node().setActive(false);

    Node& bar = ui::panel(canvas, "LoadImage", {600, 52}, "svg:progress_bg");
    ui::place(bar, Anchor::Bottom, {0, 110});
    Image& fill = ui::image(bar, "imgFill", "svg:progress_fill", {600, 52});
    fill.fill = FillKind::Horizontal;
    fill.fillAmount = 0;
    fill.raycastTarget = false;
    Label& percent = ui::label(bar, "txt", "0%", 28, Color::white());
    percent.bold = true;
    bar.setActive(false);

    Node& holder = scene.create("Loading");
    auto& loading = holder.add<Loading>(engine, std::move(enterFarm));
    loading.LoadImage = bar;
    loading.LoadText = caption.node();
    loading.imgFill = fill;
    loading.txt = percent;
    return loading;
}

void Loading::start() {
    if (!routine_) LoadingSceneAsync(kFarmScene);
}

Loading::SceneBuilder Loading::builderFor(int scene) const {
    switch (scene) {
        case kLoadingScene: {
            SceneBuilder farm = enterFarm_;
            return [farm](Engine& engine) { build(engine, farm); };
        }
        case kFarmScene:
            return enterFarm_;
        default:
            throw std::invalid_argument("the game has no scene " + std::to_string(scene) +
                                        " (0 the loading screen, 1 the farm)");
    }
}

void Loading::LoadingSceneAsync(int scene) {
    SceneBuilder builder = builderFor(scene);
    if (routine_) stopRoutine(routine_);
    routine_ = startRoutine(load(std::move(builder)));
}

Routine Loading::load(SceneBuilder builder) {
    co_await wait(kFirstWait);
    if (Node* n = LoadImage.get()) n->setActive(true);
    if (Node* n = LoadText.get()) n->setActive(true);
    if (!background_.valid()) background_ = std::async(std::launch::async, [] { gameSounds(); });
    steps_ = 0;
    for (int i = 1; i <= kSteps; ++i) {
        // Counted in whole steps: a hundred float additions of 0.01 end at 0.99999, which
        // would leave the bar short and the text at "99%".
        steps_ = i;
        if (Image* fill = imgFill.get()) fill->fillAmount = static_cast<float>(i) / kSteps;
        if (Label* t = txt.get()) t->text = std::to_string(i * 100 / kSteps) + "%";
        co_await waitReal(kStepWait);
    }
    if (background_.valid()) background_.wait();
    // The builder replaces the scene, and with it this component: nothing of `this` is touched
    // from here on, and the builder runs from a copy that outlives the component.
    SceneBuilder run = std::move(builder);
    Engine& engine = engine_;
    run(engine);
}

} // namespace farm
