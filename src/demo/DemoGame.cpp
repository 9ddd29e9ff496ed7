/*
 * Builds the demo scene in code and wires its controls to the store, the camera and the sounds.
 * start() makes a new scene and fills it with the world and then the HUD, which needs the camera
 * created with the world. The button and long-press callbacks look up nodes by name when they run,
 * so the names given here tie the parts together. Coins, zoom and the long-press count go through
 * the store under the keys of DemoKeys.h.
 */
#include "demo/DemoGame.h"

#include "assets/SoundBank.h"
#include "assets/StateClips.h"
#include "demo/DemoCamera.h"
#include "demo/DemoDraggable.h"
#include "demo/DemoKeys.h"
#include "demo/DemoLongPress.h"
#include "demo/DemoPlot.h"
#include "demo/DemoTexts.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/Tweens.h"
#include "platform/contact/ContactArea.h"
#include "platform/engine/Engine.h"
#include "platform/input/HitArea.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiRect.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Slider.h"

#include <array>

namespace farm {

namespace {

constexpr int kGrid = 12;

// The world point at the centre of ground cell (i, j): cells are 2 x 1 world units, i runs down
// to the right and j down to the left.
Vec3 cell(float i, float j) {
    // One step in i moves by (1, -0.5) and one in j by (-1, -0.5): cell(4, 4) is (0, -4) and
    // cell(5, 4) is (1, -4.5).
    return {(i - j) * 1.f, -(i + j) * 0.5f, 0};
}

// Nearer things (lower on the screen) draw over farther ones.
int depthOrder(Vec3 p) {
    // The factor 100 keeps small height differences apart after the cast to int: y = -4 gives 400
    // and y = -4.5 gives 450, which draws later.
    return static_cast<int>(-p.y * 100.f);
}

// Places a sprite under `parent` and sorts it by its local position. That matches the order of the
// other world objects only while the parent itself stays at the origin, as "World" does.
Node& prop(Scene& scene, Node& parent, const std::string& name, const std::string& picture, Vec3 at,
           float scale = 1.f, Vec2 pivot = {0.5f, 0.12f}) {
    Node& n = scene.create(name, &parent);
    n.setLocalPosition(at);
    n.setLocalScale({scale, scale, 1});
    auto& s = n.add<Sprite>(picture, depthOrder(at));
    s.pivot = pivot;
    return n;
}

} // namespace

// Ready once a frame has passed and the HUD's root exists, so input is not expected to work on a
// half-built scene.
bool DemoGame::interactive(Engine& engine) const {
    return engine.clock().frameCount() > 0 && engine.scene().find("GUI2") != nullptr;
}

// The world must come before the HUD: buildHud() reads the camera's zoom limits without a null
// check and hands its slider to the DemoCamera made in buildWorld().
void DemoGame::start(Engine& engine) {
    Scene& scene = engine.newScene();
    buildWorld(engine, scene);
    buildHud(engine, scene);
    engine.audio().music().setVolume(0.35f);
    engine.audio().music().setLoop(gameSounds().music());
    engine.audio().ambient().setVolume(0.5f);
    // Birdsong now and then, from the engine's one seeded generator.
    scene.root().startRoutine([](Engine& e) -> Routine {
        // The engine arrives as a parameter, not a capture: the coroutine outlives the temporary
        // lambda, and captures would die with it, while parameters are kept in the coroutine's own
        // frame.
        for (;;) {
            co_await wait(static_cast<double>(e.randomRange(4, 9)));
            const auto& songs = gameSounds().ambient();
            // With an empty list the upper bound below would be -1, so that round stays silent and
            // the loop waits again.
            if (!songs.empty())
                e.audio().ambient().playOneShot(
                    songs[static_cast<std::size_t>(e.randomRange(0, int(songs.size()) - 1))]);
        }
    }(engine));
}

void DemoGame::buildWorld(Engine& engine, Scene& scene) {
    Node& camNode = scene.create("MainCamera");
    camNode.setPosition({0, -4.5f, 0});
    auto& cam = camNode.add<Camera>();
    cam.orthoSize = 4.5f;
    cam.minOrthoSize = 2.5f;
    cam.maxOrthoSize = 7.f;
    cam.bounds = RectF{-13, -13, 26, 14};
    camNode.add<DemoCamera>(engine);

    Node& world = scene.create("World");
    Node& ground = scene.create("Ground", &world);
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j) {
            Node& t = scene.create("dat", &ground);
            t.setLocalPosition(cell(float(i), float(j)));
            // Later lines override earlier ones: a sparse pattern of second grass tiles, then the
            // path along j = 6, then a 2 x 2 pond. For example (1, 1) gives 10 % 5 == 0 and takes
            // the variant.
            std::string pic = ((i * 7 + j * 3) % 5 == 0) ? "svg:tile_grass_b" : "svg:tile_grass";
            if (j == 6) pic = "svg:tile_path";
            if ((i == 1 || i == 2) && (j == 9 || j == 10)) pic = "svg:tile_water";
            // The offset puts the ground under everything else while keeping its own order; the
            // nearest tile, at y = -11, still gets only -98900.
            t.add<Sprite>(pic, -100000 + depthOrder(t.localPosition()));
        }

    // Three plots in a row beside the path; a sprout hides on each until it is sown.
    for (int n = 0; n < 3; ++n) {
        Vec3 at = cell(4.f + float(n), 4.f);
        Node& plot = scene.create("odat" + std::to_string(n), &world);
        plot.setLocalPosition(at);
        plot.add<Sprite>("svg:plot_soil", depthOrder(at));
        // The tap diamond has the 2 x 1 size of a cell. The contact diamond is smaller, which
        // leaves a gap between the contact shapes of neighbouring plots.
        plot.add<HitArea>(ContactShape::diamond(2.f, 1.f));
        plot.add<ContactArea>(ContactShape::diamond(1.6f, 0.8f), "odat");
        // DemoPlot finds this child by the name "cay", so the two must change together.
        Node& crop = scene.create("cay", &plot);
        crop.setLocalPosition({0, 0.05f, 0});
        auto& s = crop.add<Sprite>("svg:crop_growing", depthOrder(at) + 1);
        s.pivot = {0.5f, 0.15f};
        StateClips::addTo(crop.add<Animator>(), "caylon");
        // Hidden only until DemoPlot::start(), which shows it again if the store says this plot
        // was sown.
        crop.setActive(false);
        plot.add<DemoPlot>(engine, n);
    }

    // The corn the player drags onto the plots.
    Vec3 seedAt = cell(7.5f, 2.f);
    Node& seed = scene.create("hatGiong", &world);
    seed.setLocalPosition(seedAt);
    // A fixed order above any depthOrder() on this field, about 1100 at the near corner, so the
    // corn stays on top wherever it is dragged.
    seed.add<Sprite>("emoji:🌽", 5000);
    seed.add<HitArea>(ContactShape::circle(0.45f));
    // DemoPlot compares against this tag, and DemoDraggable switches this area off during the
    // flight home.
    seed.add<ContactArea>(ContactShape::circle(0.3f), "hatgiong", true);
    seed.add<DemoDraggable>(engine);

    // The farmhouse: hold it to see its card.
    Node& house = prop(scene, world, "nhaChinh", "svg:house", cell(1.5f, 4.f), 0.55f);
    house.add<HitArea>(ContactShape::box(5.f, 4.4f, {0, 2.3f}));
    house.add<DemoLongPress>(engine, [&engine] {
        auto& store = engine.store();
        store.setInt(demo::keys::longPresses(), store.getInt(demo::keys::longPresses()) + 1);
        // Looked up at the time of the press, because the HUD does not exist yet while the world
        // is being built.
        if (Node* status = engine.scene().find("txtStatus")) {
            status->setActive(true);
            if (auto* l = status->get<Label>())
                l->text = demo::text(demo::Text::HouseInfo, engine.device().language());
        }
        engine.audio().effects().playOneShot(gameSounds().click());
    });

    prop(scene, world, "nhaKho", "svg:warehouse", cell(1.5f, 8.5f), 0.5f);
    const std::array<std::pair<const char*, Vec3>, 12> scenery{{
        {"svg:tree_round", cell(0.f, 5.f)},
        {"svg:tree_pine", cell(0.2f, 4.f)},
        {"svg:tree_round", cell(9.f, 0.3f)},
        {"svg:tree_pine", cell(10.5f, 1.5f)},
        {"svg:tree_round", cell(10.f, 9.f)},
        {"svg:bush", cell(3.f, 1.f)},
        {"svg:flowers", cell(6.f, 2.5f)},
        {"svg:rock_big", cell(8.5f, 8.5f)},
        {"svg:rock_small", cell(7.f, 9.5f)},
        {"svg:fruit_tree", cell(4.f, 9.f)},
        {"svg:mailbox", cell(3.2f, 5.3f)},
        {"svg:signpost", cell(7.6f, 5.4f)},
    }};
    int k = 0;
    // The names count up with the list, "canh0" to "canh11". The fruit tree is entry 9 and is
    // fetched below as "canh9", so reordering the list would give the skeleton to another prop.
    for (auto& [pic, at] : scenery) prop(scene, world, "canh" + std::to_string(k++), pic, at, 0.8f);
    for (int i = 0; i < 4; ++i)
        prop(scene, world, "hangRao", "svg:fence_x", cell(3.5f + float(i), 2.6f), 0.9f);

    // A hen pecking by the fence and the apple tree swaying, ready to pick: skeleton poses.
    Node& hen = scene.create("ga", &world);
    Vec3 henAt = cell(8.f, 3.2f);
    hen.setLocalPosition(henAt);
    Node& body = scene.create("than", &hen);
    body.add<Sprite>("emoji:🐔", depthOrder(henAt)).pivot = {0.5f, 0.1f};
    hen.add<Skeleton>().playOnStart = "eating";
    if (Node* tree = scene.find("canh9")) tree->add<Skeleton>().playOnStart = "thu hoach";
}

void DemoGame::buildHud(Engine& engine, Scene& scene) {
    using ui::Anchor;
    const std::string lang = engine.device().language();
    Node& gui = Canvas::createScreen(scene, "GUI2", 10);
    const Color white = Color::white();

    // Coin and diamond badges, top left: a pill with the icon hanging over its left end.
    auto badge = [&](const std::string& name, const std::string& icon, const std::string& labelName, float x,
                     int value) {
        Node& pill = ui::panel(gui, name, {190, 56}, "svg:hud_pill");
        ui::place(pill, Anchor::TopLeft, {x, -18});
        ui::place(ui::image(pill, "icon", icon, {64, 64}).node(), Anchor::Left, {-24, 0});
        Label& l = ui::label(pill, labelName, std::to_string(value), 28, white, HAlign::Center, {130, 50});
        l.bold = true;
        ui::place(l.node(), Anchor::Right, {-10, 0});
    };
    // The x offsets leave a gap of 20 between the pills: the first ends at 24 + 190 = 214 and the
    // second starts at 234.
    badge("hudCoin", "svg:badge_coin", "txtCoin", 24, engine.store().getInt(demo::keys::coin()));
    badge("hudDiamond", "svg:badge_diamond", "txtDiamond", 234, engine.store().getInt(demo::keys::diamond()));

    // Title with Vietnamese diacritics, and a row of emoji under it.
    Node& title = ui::panel(gui, "panelTitle", {520, 64}, "svg:panel_header");
    ui::place(title, Anchor::Top, {0, -14});
    ui::label(title, "txtTitle", demo::text(demo::Text::Title, lang), 30, white).bold = true;
    // The width fits three 60-wide pictures and two gaps of 12: 180 + 24 = 204. A further glyph
    // needs a wider row.
    LayoutGroup& emoji = ui::row(gui, "emojiRow", {204, 60}, 12);
    ui::place(emoji.node(), Anchor::Top, {0, -84});
    for (const char* glyph : {"emoji:🌽", "emoji:🐔", "emoji:🍯"})
        ui::image(emoji.node(), "emoji", glyph, {60, 60}).raycastTarget = false;
    emoji.apply();

    // The hint line and the farmhouse card, bottom centre.
    Node& hint = ui::panel(gui, "panelHint", {620, 44}, "svg:hud_pill");
    ui::place(hint, Anchor::Bottom, {0, 12});
    hint.get<Image>()->raycastTarget = false;
    ui::label(hint, "txtHint", demo::text(demo::Text::Hint, lang), 24, white);
    Node& status = ui::panel(gui, "txtStatus", {420, 60}, "svg:hud_pill");
    ui::place(status, Anchor::Bottom, {0, 66});
    // The label sits on the panel node itself, so the long-press callback can both show the card
    // and set its text through the one name "txtStatus".
    status.add<Label>("", 26.f).bold = true;
    status.get<Label>()->color = white;
    status.setActive(false);

    // A toast in the middle after the button.
    Node& toast = ui::panel(gui, "txtToast", {420, 64}, "svg:hud_pill");
    ui::place(toast, Anchor::Center, {0, 120});
    toast.get<Image>()->raycastTarget = false;
    auto& tl = toast.add<Label>(demo::text(demo::Text::Coins, lang), 28.f);
    tl.bold = true;
    tl.color = white;
    toast.setActive(false);

    // The hello button gives coins; the lock button stops the camera. Bottom right, in a column.
    LayoutGroup& buttons = ui::column(gui, "buttons", {210, 180}, 12);
    ui::place(buttons.node(), Anchor::BottomRight, {-24, 24});
    // `lang` is captured by value because the callback runs long after buildHud() has returned.
    Button& lock = ui::button(buttons.node(), "btnLock", "svg:btn_green", {210, 84}, [&engine, lang] {
        Camera* cam = engine.camera();
        if (!cam) return;
        cam->locked = !cam->locked;
        // The full path is needed since both buttons have a child called "Text". The caption names
        // what the next press will do, so a locked camera shows the unlock text.
        if (Node* t = engine.scene().findPath("btnLock/Text"))
            t->get<Label>()->text = demo::text(cam->locked ? demo::Text::Unlock : demo::Text::Lock, lang);
        engine.audio().effects().playOneShot(gameSounds().click());
    });
    ui::label(lock.node(), "Text", demo::text(demo::Text::Lock, lang), 28, white).bold = true;
    Button& hello = ui::button(buttons.node(), "btnHello", "svg:btn_green", {210, 84}, [this, &engine] {
        auto& store = engine.store();
        // The balance comes from the store, not from the label, so the saved number stays the one
        // source and the label only mirrors it.
        int coins = store.getInt(demo::keys::coin()) + 10;
        store.setInt(demo::keys::coin(), coins);
        if (Node* n = engine.scene().find("txtCoin")) n->get<Label>()->text = std::to_string(coins);
        // Each press adds one entry to the list that shownNotices() returns.
        shown_.push_back(1);
        engine.audio().effects().playOneShot(gameSounds().levelUp());
        if (Node* t = engine.scene().find("txtToast")) {
            t->setActive(true);
            t->setLocalScale({0.6f, 0.6f, 1});
            // Drops the hide timer of an earlier press. With presses at 0 s and 1 s, the toast
            // would otherwise vanish at about 1.5 s instead of staying until about 2.5 s.
            engine.tweens().killAll(*t);
            engine.tweens().scale(*t, 1.f, 0.2).ease(Ease::OutQuad);
            // Serves as a timer only: the pop above has already reached scale 1 after 0.2 s, so
            // this tween changes nothing visible before it hides the toast.
            engine.tweens().scale(*t, 1.f, 0.01).delay(1.5).onComplete([&engine] {
                if (Node* again = engine.scene().find("txtToast")) again->setActive(false);
            });
        }
    });
    ui::label(hello.node(), "Text", demo::text(demo::Text::Hello, lang), 28, white).bold = true;
    buttons.apply();

    // The zoom slider with its caption, bottom left.
    Label& zl = ui::label(gui, "txtZoom", "", 24, white, HAlign::Left, {320, 36});
    zl.bold = true;
    ui::place(zl.node(), Anchor::BottomLeft, {24, 74});
    Camera* cam = scene.findComponent<Camera>();
    // The slider starts from the camera's actual size, so the knob and the view agree before the
    // first drag.
    float start = DemoCamera::sliderValue(cam->orthoSize, cam->minOrthoSize, cam->maxOrthoSize);
    Slider& slider = ui::slider(gui, "sliderZoom", {320, 30}, 0, 100, start, true);
    ui::place(slider.node(), Anchor::BottomLeft, {24, 36});
    slider.onValueChanged = [&engine](float v) {
        if (Camera* c = engine.camera())
            c->setOrthoSize(DemoCamera::orthoSizeFor(v, c->minOrthoSize, c->maxOrthoSize));
        // The camera follows the exact value while the store keeps whole steps: 49.9 zooms as 49.9
        // but is saved as 49.
        engine.store().setInt(demo::keys::zoomSlider(), static_cast<int>(v));
    };
    // DemoCamera keeps company with a slider created after it, so the link is made here, once both
    // exist.
    if (auto* saver = scene.findComponent<DemoCamera>())
        saver->setSlider(&slider, &zl, demo::text(demo::Text::Zoom, lang));
}

} // namespace farm
