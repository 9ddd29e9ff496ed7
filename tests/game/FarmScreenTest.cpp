// Every template of the farm builds, and every object and child path the game addresses by name
// exists on the farm screen: a missing child is found here, not by a player.
#include "game/FarmScreen.h"
#include "core/FarmParts.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/PanelStack.h"
#include "farming/DialogHatGiong.h"
#include "farming/DialogLiem.h"
#include "farming/DialogTimeCayLauNam.h"
#include "farming/DialogTimeNS.h"
#include "farming/DialogTimeVatNuoi.h"
#include "orders/DialogDailyBonus.h"
#include "orders/DialogDailyQuest.h"
#include "orders/DialogMission.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Image.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "production/DialogNhaKho.h"
#include "production/DialogNhaMay.h"
#include "shell/DialogXemVideo.h"
#include "shell/btnSetting.h"
#include "shop/DialogShop.h"
#include "support/FarmTest.h"
#include "world/ButtonMoDat.h"
#include "world/DialogMoRongMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

using namespace farm;
using namespace farm::testing;

namespace {

struct Screen : FarmTest {
    void SetUp() override {
        device.setLanguage("vi");
        screen->addShell = buildShell; // the settings panel and the quit dialog, as the game has them
        build();
    }
};

TEST_F(Screen, EveryTemplateBuildsWithThePartsItsUsersAddress) {
    // Child paths inside templates, relative to the instance.
    const std::map<std::string, std::vector<std::string>> paths = {
        {"odat", {"0"}},
        {"banTay", {"0", "1", "1/0"}},
        {"banTayLia", {"0", "0/0", "1", "1/0"}},
        {"banTayKeoLen", {"0", "1", "1/0"}},
        {"banTayChiXuong", {"0", "1", "1/0"}},
        {"animtrucoin", {"0"}},
        {"iconVpThuHoach", {"0"}},
        {"hieuUngThuHoach", {"0"}},
        {"obThuHoachCLN", {"0"}},
        // A pen: its animals, the feeding spot's eating marker, three product icons, the overlay.
        {"ChuongGa", {"0", "1/0", "1/4", "2/0", "3/0", "3/2", "4"}},
        // The hive: the bees' gate and three jar icons.
        {"ToOng", {"0", "1", "2/0", "3/0", "3/2", "4"}},
        {"ongBay", {}},
    };
    Node& holder = engine.scene().create("holder");
    for (const std::string& name : screen->templates().names()) {
        Node& n = instantiate(engine.scene(), *screen->templates().get(name), name, &holder);
        auto it = paths.find(name);
        if (it == paths.end()) continue;
        for (const std::string& p : it->second) { EXPECT_NE(n.findPath(p), nullptr) << name << "/" << p; }
    }
    for (const auto& [name, _] : paths) EXPECT_TRUE(screen->templates().has(name)) << name;
    // Every structure the content names has its template.
    const Catalogues& c = screen->catalogues();
    for (const auto& r : c.nm.data) EXPECT_TRUE(screen->templates().has(r.congtrinh)) << r.congtrinh;
    for (const auto& r : c.vn.data) EXPECT_TRUE(screen->templates().has(r.chuong)) << r.chuong;
    for (const auto& r : c.cln.data) EXPECT_TRUE(screen->templates().has(r.Cay)) << r.Cay;
    for (const auto& r : c.tt.data) EXPECT_TRUE(screen->templates().has(r.VP)) << r.VP;
    engine.frame(1.0 / 60); // and they all start
}

TEST_F(Screen, TheObjectsAndChildPathsTheGameAddressesExist) {
    for (const char* path : {"Manager",
                             "Main Camera",
                             "GUI2",
                             "MangOdat",
                             "MangNhaMay",
                             "MangVatNuoi",
                             "MangCayLauNam",
                             "MangTrangTri",
                             "odat0",
                             "odat0/0",
                             "odat5",
                             "CayTao",
                             "CayTao/0",
                             "CayTao/1",
                             "NhaMayBot",
                             "NhaMayBot/0",
                             "NhaMayBot/2/4",
                             "PosHuongDan7",
                             "PosHuongDan9",
                             "btnShop",
                             "btnKho",
                             "btnFunction",
                             "btnTick",
                             "DialogMove/0/0",
                             "DialogMove/0/1",
                             "imgExp",
                             "imgCoin",
                             "imgDiamond",
                             "txtLevel",
                             "txtExp",
                             "txtCoin",
                             "txtDiamond",
                             "imgFill",
                             "icon",
                             "txtSlVP",
                             "btnMission0",
                             "btnMission1",
                             "btnMission2",
                             "btnMission0/Reached",
                             "MoRong0/highlight",
                             "MoRong19/Caption/Pill/Text",
                             "btnDailyQuest",
                             "btnVideo",
                             "confeti",
                             "ThongBaoController",
                             "CayTao/cay/hinh",
                             "CayTao/DiemTren"})
        EXPECT_NE(engine.scene().findPath(path), nullptr) << path;
    EXPECT_EQ(engine.scene().find("odat0")->parent()->name(), "MangOdat");
    EXPECT_EQ(engine.scene().find("CayTao")->parent()->name(), "MangCayLauNam");
    EXPECT_EQ(engine.scene().find("NhaMayBot")->parent()->name(), "MangNhaMay");
}

// Every panel registers with the farm's stack where it is built, with its close, its place, the
// preview that opens it and the children the game addresses in it: the sweep walks what registered,
// so a new panel is swept without being listed here.
TEST_F(Screen, EveryPanelRegistersItsCloseAndPlaceAndTheBackKeyClosesIt) {
    store.remove(keys::huongdan()); // the tutorial refuses most panels
    Manager::instance->UnlockCam();
    Scene& scene = engine.scene();
    PanelStack* stack = PanelStack::of(scene);
    ASSERT_NE(stack, nullptr);
    std::set<Node*> registered;
    for (const PanelStack::Panel& p : stack->panels()) {
        ASSERT_NE(p.node.get(), nullptr);
        EXPECT_TRUE(registered.insert(p.node.get()).second) << p.node->debugPath() << " registered twice";
        for (const std::string& child : p.children)
            EXPECT_NE(p.node->findPath(child), nullptr) << p.node->debugPath() << "/" << child;
    }
    // The panels a player meets, so that a builder that stops registering is noticed.
    for (const char* path : {"DialogHatGiong",      "DialogLiem",
                             "DialogTimeNS",        "DialogTimeVatNuoi",
                             "DialogTimeCayLauNam", "ttPhanbon",
                             "btnFunction/0",       "DialogNhaKho",
                             "DialogNhaMay",        "DialogNhaKho/dialogBan",
                             "DialogLenLV",         "DialogShop",
                             "DialogDailyQuest",    "DialogDailyQuest/Detail",
                             "DialogMission",       "DialogMoRongMap",
                             "DialogDailyBonus",    "DialogSetting",
                             "dialogthoatgame",     "DialogXemVideo"}) {
        Node* n = scene.findPath(path);
        ASSERT_NE(n, nullptr) << path;
        EXPECT_TRUE(registered.count(n)) << path << " is not registered";
    }

    bool quitOffered = false;
    stack->whenNothingOpen = [&] { quitOffered = true; };
    for (const PanelStack::Panel& p : stack->panels()) {
        Node& n = *p.node.get();
        SCOPED_TRACE(n.debugPath() + " in " + stackLayerName(p.layer));
        // Drawn in its layer's place.
        auto* canvas = n.get<Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ((StackPlace{canvas->mode, canvas->order}), stackPlace(p.layer));
        ASSERT_TRUE(p.close);
        EXPECT_EQ(stack->top(), nullptr) << "nothing is open before";
        p.preview();
        engine.frame(1.0 / 60);
        ASSERT_EQ(stack->top(), &p) << "it opens, and it is the one on top";
        pressBack();
        for (int i = 0; i < 40; ++i) engine.frame(1.0 / 60); // a closing slide runs its course
        EXPECT_FALSE(stack->isOpen(p)) << "the back key closes it";
        EXPECT_EQ(stack->top(), nullptr);
        EXPECT_FALSE(quitOffered);
    }
    pressBack();
    EXPECT_TRUE(quitOffered) << "with nothing open the back key offers to quit";
}

// A finger must be able to hit every button: opened as a player sees them, each shown button of
// these panels is at least 84 reference units each way (a hit area may exceed its picture).
TEST_F(Screen, EveryButtonOfTheOrderShellAndLevelPanelsIsAtLeast84UnitsEachWay) {
    store.remove(keys::huongdan());
    Manager::instance->UnlockCam();
    Scene& scene = engine.scene();
    PanelStack* stack = PanelStack::of(scene);
    ASSERT_NE(stack, nullptr);
    for (const char* path :
         {"DialogMission", "DialogDailyQuest", "DialogDailyQuest/Detail", "DialogDailyBonus",
          "DialogMoRongMap", "DialogSetting", "dialogthoatgame", "DialogXemVideo", "DialogLenLV"}) {
        SCOPED_TRACE(path);
        Node* panel = scene.findPath(path);
        ASSERT_NE(panel, nullptr);
        const PanelStack::Panel* p = stack->find(*panel);
        ASSERT_NE(p, nullptr);
        p->preview();
        for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60);
        int buttons = 0;
        scene.walk(*panel, false, [&](Node& n) {
            if (n.get<Button>() && n.activeInHierarchy())
                if (auto* r = n.get<UiRect>()) {
                    const RectF box = r->screenRect(nullptr);
                    EXPECT_GE(box.w, 84.f) << n.debugPath();
                    EXPECT_GE(box.h, 84.f) << n.debugPath();
                    ++buttons;
                }
            return true;
        });
        EXPECT_GT(buttons, 0);
        p->close();
        for (int i = 0; i < 40; ++i) engine.frame(1.0 / 60);
    }
    // The HUD's order buttons too.
    for (const char* b : {"btnMission0", "btnSetting", "btnDailyQuest", "btnVideo"}) {
        const RectF box = scene.find(b)->get<UiRect>()->screenRect(nullptr);
        EXPECT_GE(std::min(box.w, box.h), 84.f) << b;
    }
}

// Code names its pictures without the content check seeing them: every SVG the built screen
// shows, hidden parts included, must be a file of content/art. Emoji are for goods, so a button's
// icon is one of our own SVGs.
TEST_F(Screen, EveryPictureOnTheScreenExistsAndButtonIconsAreOurOwnArt) {
    Scene& scene = engine.scene();
    std::vector<std::string> missing, emojiIcons;
    scene.walk(scene.root(), true, [&](Node& n) {
        std::vector<std::string> pictures;
        if (auto* i = n.get<Image>()) pictures.push_back(i->picture);
        if (auto* sp = n.get<Sprite>()) pictures.push_back(sp->picture);
        for (const std::string& p : pictures)
            if (PictureLibrary::parse(p).kind == PictureLibrary::Kind::Svg &&
                !PictureLibrary::instance().exists(p))
                missing.push_back(n.debugPath() + " " + p);
        if (n.get<Button>())
            if (Node* icon = n.child("Icon"))
                if (auto* i = icon->get<Image>();
                    i && PictureLibrary::parse(i->picture).kind == PictureLibrary::Kind::Emoji)
                    emojiIcons.push_back(icon->debugPath() + " " + i->picture);
        return true;
    });
    EXPECT_EQ(missing, std::vector<std::string>{});
    EXPECT_EQ(emojiIcons, std::vector<std::string>{});
}

// Whatever a finger presses in the shop, the warehouse and its sale panel, the factory panel, the
// seed picker and the supplies panel is at least 84 reference units each way: every button and
// slider, on every card, hidden faces included.
TEST_F(Screen, TheShopWarehouseFactorySeedAndSupplyButtonsAreFingerSized) {
    constexpr float kTouch = 84;
    std::vector<std::string> small;
    std::size_t seen = 0;
    for (const char* panel : {"DialogShop", "DialogNhaKho", "DialogNhaMay", "DialogHatGiong", "ttPhanbon"}) {
        Node* root = engine.scene().find(panel);
        ASSERT_NE(root, nullptr) << panel;
        engine.scene().walk(*root, true, [&](Node& n) {
            if (n.get<Button>() || n.get<Slider>()) {
                ++seen;
                const Vec2 size = n.get<UiRect>()->size();
                if (size.x < kTouch - 0.01f || size.y < kTouch - 0.01f)
                    small.push_back(n.debugPath() + " " + std::to_string(int(size.x)) + "x" +
                                    std::to_string(int(size.y)));
            }
            return true;
        });
    }
    EXPECT_GT(seen, 100u) << "the cards' buttons are among them";
    EXPECT_EQ(small, std::vector<std::string>{});
}

} // namespace
