// The loading screen and its routine.
#include "shell/Loading.h"

#include "assets/SoundBank.h"
#include "core/LanguageControl.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/PictureRequests.h"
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
    // A morning on the farm: the sky, the rising sun and the hills, with the farm's own house,
    // barn, trees and fence standing on them, and the game's name across the sky.
    Image& background =
        ui::image(canvas, "Background", "svg:loading_backdrop", {kReferenceWidth, kReferenceHeight});
    ui::stretch(background.node());
    Node& art = ui::group(canvas, "Art", {kReferenceWidth, kReferenceHeight});
    ui::stretch(art);
    struct Piece {
        const char* name;
        const char* picture;
        Vec2 size, centre; // from the screen's centre
    };
    for (const Piece& p : {Piece{"TreeFar", "svg:tree_pine", {90, 150}, {-560, 10}},
                           Piece{"Barn", "svg:warehouse", {300, 260}, {-390, -10}},
                           Piece{"House", "svg:house", {270, 234}, {190, -4}},
                           Piece{"TreeLeft", "svg:tree_round", {120, 180}, {-180, -30}},
                           Piece{"TreeRight", "svg:tree_round", {110, 165}, {470, -30}},
                           Piece{"Fence", "svg:fence_x", {150, 112}, {-210, -150}},
                           Piece{"FenceRight", "svg:fence_z", {150, 112}, {380, -150}},
                           Piece{"Flowers", "svg:flowers", {130, 85}, {-470, -235}}}) {
        Image& img = ui::image(art, p.name, p.picture, p.size);
        img.preserveAspect = true;
        img.raycastTarget = false;
        ui::place(img.node(), Anchor::Center, p.centre);
    }
    Label& title = ui::label(canvas, "Title", gameName(vi), 76, brown, HAlign::Center, {1000, 110});
    title.bold = true;
    title.outline = Color::rgb(255, 247, 226);
    title.outlineWidth = 4;
    title.minFontSize = 48;
    ui::place(title.node(), Anchor::Top, {0, -40});

    Label& caption = ui::label(canvas, "LoadText", "Loading ", 32, brown, HAlign::Center, {600, 48});
    caption.bold = true;
    caption.outline = Color::rgb(255, 247, 226); // over the hills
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
            auto pictures = farmPictures;
            return [farm, pictures](Engine& engine) { build(engine, farm).farmPictures = pictures; };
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
    // The sounds are made behind the whole screen, so that they are there when the farm is
    // built aside for its pictures (its settings button takes them).
    if (!background_.valid()) background_ = std::async(std::launch::async, [] { gameSounds(); });
    co_await wait(kFirstWait);
    if (Node* n = LoadImage.get()) n->setActive(true);
    if (Node* n = LoadText.get()) n->setActive(true);
    if (farmPictures && !picturesAsked_) {
        picturesAsked_ = true;
        try {
            node().add<PictureRequests>().items = farmPictures(engine_);
        } catch (const std::exception& e) {
            // Only a head start is lost: the farm's first frame makes its pictures itself.
            engine_.log(std::string("the farm's pictures could not be made ahead: ") + e.what());
        }
    }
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
