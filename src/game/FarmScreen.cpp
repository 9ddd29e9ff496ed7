#include "game/FarmScreen.h"

#include "platform/store/MemoryStore.h"
#include "platform/time/DeviceClock.h"

#include "assets/StateClips.h"
#include "core/CatalogueLoader.h"
#include "core/FarmParts.h"
#include "core/GroundTiles.h"
#include "core/Keys.h"
#include "core/LanguageControl.h"
#include "core/Manager.h"
#include "core/PanelStack.h"
#include "core/SaveWatch.h"
#include "core/ThongBaoController.h"
#include "farming/CayLauNam.h"
#include "farming/ChuongVatNuoi.h"
#include "farming/CropTools.h"
#include "farming/DialogHatGiong.h"
#include "farming/DialogTimeCayLauNam.h"
#include "farming/DialogTimeVatNuoi.h"
#include "farming/Odat.h"
#include "orders/DialogDailyBonus.h"
#include "orders/DialogDailyQuest.h"
#include "orders/DialogMission.h"
#include "platform/anim/Animator.h"
#include "platform/contact/ContactArea.h"
#include "platform/engine/Engine.h"
#include "platform/input/HitArea.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/DeviceClock.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "production/DialogNhaKho.h"
#include "production/DialogNhaMay.h"
#include "production/NhaMay.h"
#include "shop/DialogShop.h"
#include "world/DialogMoRongMap.h"
#include "world/GridLines.h"
#include "world/LayoutScene.h"
#include "world/WorldParts.h"

namespace farm {

FarmScreen::FarmScreen(const std::string& contentDir)
    : FarmScreen(loadCatalogues(contentDir), NoticeTexts::load(NoticeTexts::defaultFile(contentDir)),
                 loadLayout(defaultLayoutFile(contentDir))) {}

FarmScreen::FarmScreen(Catalogues catalogues, NoticeTexts notices, FarmLayout layout)
    : catalogues_(std::move(catalogues)), notices_(std::move(notices)), layout_(std::move(layout)) {}

void FarmScreen::makeTemplates(Engine& engine) {
    templates_ = TemplateRegistry{};
    addStructureTemplates(templates_, engine, catalogues_);
    addOdatToPlotTemplate(templates_, engine);
    addAnimalsToTemplates(templates_, engine, catalogues_);
    addFactoriesToTemplates(templates_, engine, catalogues_);
    addTreesToTemplates(templates_, engine, catalogues_);
    addEconomyTemplates(templates_, engine);
    addRewardTemplates(templates_, engine);
    addTutorialTemplates(templates_, engine);
    templatesFor_ = &engine;
}

Scene& FarmScreen::build(Engine& engine) {
    if (templatesFor_ != &engine) makeTemplates(engine);
    Scene& scene = engine.newScene();
    // The manager first, so its start-up runs before any structure's.
    Node& managerNode = scene.create("Manager");
    auto& manager = managerNode.add<Manager>(engine, catalogues_, templates_);
    // Before any panel: each registers with it as it is built.
    scene.create("PanelStack").add<PanelStack>(engine);
    buildWorld(engine, manager);
    Node& gui = Canvas::createScreen(scene, "GUI2", stackPlace(StackLayer::Hud).order);
    buildHud(engine, manager, gui);
    addWorldToFarm(engine, gui);
    buildEconomyPanels(manager, gui);
    buildSeedPicker(engine, gui);
    buildCropTools(engine, gui);
    buildDialogTimeVatNuoi(engine);
    buildDialogTimeCayLauNam(engine);
    buildDialogNhaMay(engine, gui, catalogues_.slotPrices);
    buildWarehouse(engine, gui);
    if (Node* kho = scene.find("btnKho")) wireWarehouseButton(*kho);
    buildShop(engine, gui, catalogues_.supplies);
    buildDailyQuest(engine, gui, catalogues_.dailyQuests);
    if (Node* orders = scene.find("groupOrders")) {
        buildMissionBoard(engine, gui, *orders, catalogues_);
        // The order board's hints that send the player shopping.
        DialogMission::instance->openShopTab = [](int tab) {
            if (!DialogShop::instance) return;
            DialogShop::instance->Open();
            if (DialogShop::instance->isOpen()) DialogShop::instance->chonshop(tab);
        };
    }
    // Checks its day at start and opens when a gift is due; the tutorial's end opens it too.
    buildDailyBonus(engine, gui, catalogues_.dailyBonusGifts);
    buildDialogMoRongMap(engine, gui, catalogues_.vpnm);
    if (addShell) addShell(engine, gui);
    // The notices have a canvas of their own: sowing and rearranging hide the HUD.
    Node& notices = Canvas::createScreen(scene, "GUINotice", stackPlace(StackLayer::Notice).order);
    ThongBaoController::create(engine, notices, notices_, &shownNotices_);
    SaveWatch::create(engine, scene);
    return scene;
}

std::vector<DrawItem> FarmScreen::firstPictures(Engine& engine, const std::function<void(Engine&)>& enter) {
    MemoryStore copy;
    copy.setEntries(engine.store().entries());
    copy.commitFrame();
    FakeDeviceClock device(engine.device().now(), engine.device().language());
    std::vector<DrawItem> out;
    const std::size_t noticesBefore = shownNotices_.size();
    {
        Engine aside(copy, device);
        aside.screenWidth = engine.screenWidth;
        aside.screenHeight = engine.screenHeight;
        aside.logSink = [](const std::string&) {};
        aside.random() = engine.random(); // the same choices the farm will make
        if (enter)
            enter(aside);
        else
            build(aside);
        // The first frame starts everything; the growing structures ask for their coming pictures.
        auto take = [&out](const DrawItem& item) {
            if (item.kind == DrawItem::Kind::Picture || item.kind == DrawItem::Kind::Text)
                out.push_back(item);
        };
        aside.frame(1.0 / 60, true);
        for (const DrawItem& item : aside.drawList().items) {
            if (item.kind == DrawItem::Kind::Layer && item.layer)
                for (const DrawItem& p : item.layer->items) take(p);
            else
                take(item);
        }
        // The coming pictures are handed out a few a draw list; only the lists are made for them.
        for (int i = 0; i < 200; ++i) {
            for (const DrawItem& item : aside.drawList().warm) take(item);
            if (aside.drawList().warm.empty()) break;
            aside.buildDrawList();
        }
        aside.newScene();
    }
    // Nothing of the farm built aside stays: its notices and its templates were its own.
    shownNotices_.resize(noticesBefore);
    templatesFor_ = nullptr;
    return out;
}

void FarmScreen::buildWorld(Engine& engine, Manager& manager) {
    Scene& scene = engine.scene();
    const FarmLayout& L = layout_;
    // The grid: the manager's fields and its node's place, which every node position goes through.
    const LayoutGrid& g = L.grid;
    manager.sizeX = g.sizeX;
    manager.sizeZ = g.sizeZ;
    manager.xMin = g.xMin;
    manager.xMax = g.xMax;
    manager.yMin = g.yMin;
    manager.yMax = g.yMax;
    manager.cellSize = g.cellSize;
    manager.W_H_RATE = g.W_H_RATE;
    manager.showGrid = g.showGrid;
    manager.node().setPosition(g.position);
    manager.node().setLocalScale(g.scale);
    auto& gridLines = manager.node().add<GridLines>();
    gridLines.order = 50000;
    gridLines.grid = [&manager, colour = g.gridColor] {
        return GridFrame{&manager.node(),  manager.sizeX, manager.sizeZ,   manager.cellSize,
                         manager.W_H_RATE, colour,        manager.showGrid};
    };
    auto at = [&](LayoutNode n) { return manager.nodeToWorld(float(n.x), float(n.z)); };

    Node& camNode = scene.create("Main Camera");
    auto& cam = camNode.add<Camera>();
    cam.orthoSize = L.camera.orthoSize;
    cam.minOrthoSize = L.camera.minOrthoSize;
    cam.maxOrthoSize = L.camera.maxOrthoSize;
    camNode.setPosition(at(L.camera.start));
    // The bounds: the box around the diamond of nodes boundsFrom..boundsTo.
    const LayoutNode f = L.camera.boundsFrom, t = L.camera.boundsTo;
    Vec3 left = at({f.x, t.z}), right = at({t.x, f.z}), bottom = at(f), top = at(t);
    if (g.sizeX > 0) cam.bounds = RectF{left.x, bottom.y, right.x - left.x, top.y - bottom.y};

    Node& world = scene.create("World");
    Node& ground = scene.create("Ground", &world);
    auto& tiles = ground.add<GroundTiles>();
    tiles.pictureOf = [&L](int i, int j, bool free) { return groundPicture(L, i, j, free); };
    manager.maxMoRong = static_cast<int>(L.expansions.size());
    buildExpansions(L, manager, world, manager.boughtExpansions());
    buildObstacles(L, manager, scene.create("VatCan", &world));
    buildScenery(L, manager, scene.create("CayRung", &world));
    for (const char* group : {"MangOdat", "MangNhaMay", "MangVatNuoi", "MangCayLauNam", "MangTrangTri"})
        scene.create(group, &world);

    // The starting structures; a saved game moves them to their saved places when they start.
    for (const LayoutStructure& s : L.structures) {
        const bool plot = s.name.rfind("odat", 0) == 0;
        const bool tree = s.name == "CayTao";
        const std::string templateName = plot   ? "odat"
                                         : tree ? kStartingTreeTemplate
                                                : kStartingFactoryTemplate;
        const char* group = plot ? "MangOdat" : tree ? "MangCayLauNam" : "MangNhaMay";
        manager.create(templateName, s.name, scene.find(group), at(s.node));
    }
    for (const LayoutTarget& target : L.targets)
        scene.create(target.name, &world).setPosition(at(target.node));
}

namespace {
// The dark green rim of the white captions under the HUD's round buttons.
constexpr Color kCaptionRim = Color::rgb(28, 70, 22, 230);
} // namespace

void FarmScreen::buildHud(Engine& engine, Manager& manager, Node& gui) {
    using ui::Anchor;
    const bool vi = CheckNgonNgu(engine);
    const Color white = Color::white();

    // The top bar, a row from the top left: the level (the star with the level and the bar with
    // "exp/max"), then the coins and the diamonds, each a pill with its badge hanging off its
    // left end (so the row leaves room for the badges between the pills).
    LayoutGroup& top = ui::row(gui, "hudTop", {800, 76}, 46, {44, 0, 0, 0});
    ui::place(top.node(), Anchor::TopLeft, {0, -6});
    Node& levelBar = ui::panel(top.node(), "panelLevel", {260, 56}, "svg:hud_pill");
    Node& bar = ui::panel(levelBar, "BarExp", {196, 26}, "svg:progress_bg");
    ui::place(bar, Anchor::Right, {-12, 0});
    Image& fill = ui::image(bar, "imgFill", "svg:progress_fill", {196, 26});
    fill.fill = FillKind::Horizontal;
    fill.raycastTarget = false;
    Label& exp = ui::label(bar, "txtExp", "0/10", 20, white);
    exp.bold = true;
    exp.minFontSize = 14;
    Image& star = ui::image(levelBar, "imgExp", "svg:star_level", {76, 76});
    ui::place(star.node(), Anchor::Left, {-36, 0});
    StateClips::addTo(star.node().add<Animator>(), "imgExp");
    Label& level = ui::label(star.node(), "txtLevel", "1", 28, Color::rgb(110, 60, 10));
    level.bold = true;
    level.minFontSize = 18;

    auto pill = [&](const char* name, const char* iconName, const char* picture, const char* labelName) {
        Node& p = ui::panel(top.node(), name, {190, 56}, "svg:hud_pill");
        Image& ic = ui::image(p, iconName, picture, {64, 64});
        ui::place(ic.node(), Anchor::Left, {-24, 0});
        StateClips::addTo(ic.node().add<Animator>(), "imgExp");
        // Up to the largest balance, "2,147,483,647", inside the pill.
        Label& l = ui::label(p, labelName, "0", 28, white, HAlign::Center, {140, 50});
        l.bold = true;
        l.minFontSize = 16;
        ui::place(l.node(), Anchor::Right, {-8, 0});
        return &l;
    };
    Label* coin = pill("panelCoin", "imgCoin", "svg:badge_coin", "txtCoin");
    Label* diamond = pill("panelDiamond", "imgDiamond", "svg:badge_diamond", "txtDiamond");
    top.apply();

    // The supply indicator under the level: the picture of the chosen supply and its count.
    Node& supply = ui::panel(gui, "panelSupply", {150, 50}, "svg:hud_pill");
    ui::place(supply, Anchor::TopLeft, {44, -84});
    Image& icon = ui::image(supply, "icon", manager.pb, {44, 44});
    icon.raycastTarget = false;
    ui::place(icon.node(), Anchor::Left, {-10, 0});
    Label& count = ui::label(supply, "txtSlVP", "0", 24, white, HAlign::Center, {90, 44});
    count.bold = true;
    ui::place(count.node(), Anchor::Right, {-8, 0});

    manager.txtLevel = &level;
    manager.txtExp = &exp;
    manager.txtCoin = coin;
    manager.txtDiamond = diamond;
    manager.imgFill = &fill;
    manager.icon = &icon;
    manager.txtSlVP = &count;

    // Round buttons with an icon of content/art; their panels arrive with their own subjects.
    auto roundButton = [&](Node& parent, const char* name, const char* glyph,
                           const char* caption) -> Button& {
        Button& b = ui::button(parent, name, "svg:btn_round_green", {96, 96}, [] {});
        ui::image(b.node(), "Icon", glyph, {56, 56}).raycastTarget = false;
        Label& l = ui::label(b.node(), "Text", caption, 18, white, HAlign::Center, {120, 28});
        l.bold = true;
        l.outline = kCaptionRim; // the caption stands on the farm itself
        ui::place(l.node(), Anchor::Bottom, {0, -22});
        return b;
    };
    Node& right = ui::group(gui, "groupRight", {96, 96 * 2 + 20});
    ui::place(right, Anchor::Right, {-20, 100});
    auto& btnQuest = roundButton(right, "btnDailyQuest", "svg:icon_quests", vi ? "Nhiệm vụ" : "Quests");
    ui::place(btnQuest.node(), Anchor::Top);
    auto& btnVideo = roundButton(right, "btnVideo", "svg:icon_video", vi ? "Quà" : "Gifts");
    ui::place(btnVideo.node(), Anchor::Bottom);
    // The order board's three buttons, one per order on offer, down the left side.
    Node& orders = ui::group(gui, "groupOrders", {96, 96 * 3 + 2 * 16});
    ui::place(orders, Anchor::TopLeft, {24, -150});

    auto& shop = roundButton(gui, "btnShop", "svg:icon_shop", vi ? "Cửa hàng" : "Shop");
    ui::place(shop.node(), Anchor::BottomRight, {-24, 34});
    auto& kho = roundButton(gui, "btnKho", "svg:icon_barn", vi ? "Nhà kho" : "Barn");
    // The warehouse, the daily quest and the video stay shut during the tutorial and
    // say so; their panels arrive with their own subjects.
    for (Button* b : {&kho, &btnQuest, &btnVideo})
        b->onClick = [&engine] {
            if (engine.store().has(keys::huongdan()) && ThongBaoController::instance)
                ThongBaoController::instance->ThongBaoCanvas(notice::NotDuringTutorial);
        };
    ui::place(kho.node(), Anchor::BottomRight, {-140, 34});
    auto& function = roundButton(gui, "btnFunction", "svg:icon_build", vi ? "Xây dựng" : "Build");
    ui::place(function.node(), Anchor::BottomLeft, {24, 34});
    // Child 0 of the function button: its side panel, shut until the build menu arrives; child 1
    // of the panel is the buy-plot button the tutorial points at.
    Node& side = ui::panel(function.node(), "dialog", {110, 240}, "svg:panel_frame");
    side.setSiblingIndex(0);
    ui::place(side, Anchor::Top, {0, 250});
    ui::image(side, "Title", "svg:icon_build", {48, 48});
    roundButton(side, "btnMuaDat", "svg:icon_plot", vi ? "Mua đất" : "Plot");
    side.setActive(false);

    // The done button of sowing and rearranging: hidden until used.
    auto& tick = roundButton(gui, "btnTick", "svg:icon_done", vi ? "Xong" : "Done");
    ui::place(tick.node(), Anchor::BottomRight, {-24, 150});
    tick.node().setActive(false);
}

} // namespace farm
