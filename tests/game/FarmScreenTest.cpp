// Every template of the farm builds, and every object and child path the game addresses by name
// exists on the farm screen: a missing child is found here, not by a player.
#include "game/FarmScreen.h"
#include "core/Manager.h"
#include "platform/engine/Engine.h"
#include "platform/render/PictureLibrary.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryStore.h"

#include <gtest/gtest.h>

#include <string>

using namespace farm;

namespace {

const std::string kContent = FARM_CONTENT_DIR;

struct Screen : ::testing::Test {
    static void SetUpTestSuite() { PictureLibrary::instance().setArtDirectory(kContent + "/art"); }
    MemoryStore store;
    FakeDeviceClock device{{}, "vi"};
    Engine engine{store, device};
    FarmScreen screen{kContent};
    void SetUp() override {
        screen.build(engine);
        engine.frame(1.0 / 60);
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
    };
    Node& holder = engine.scene().create("holder");
    for (const std::string& name : screen.templates().names()) {
        Node& n = instantiate(engine.scene(), *screen.templates().get(name), name, &holder);
        auto it = paths.find(name);
        if (it == paths.end()) continue;
        for (const std::string& p : it->second) { EXPECT_NE(n.findPath(p), nullptr) << name << "/" << p; }
    }
    for (const auto& [name, _] : paths) EXPECT_TRUE(screen.templates().has(name)) << name;
    // Every structure the content names has its template.
    const Catalogues& c = screen.catalogues();
    for (const auto& r : c.nm.data) EXPECT_TRUE(screen.templates().has(r.congtrinh)) << r.congtrinh;
    for (const auto& r : c.vn.data) EXPECT_TRUE(screen.templates().has(r.chuong)) << r.chuong;
    for (const auto& r : c.cln.data) EXPECT_TRUE(screen.templates().has(r.Cay)) << r.Cay;
    for (const auto& r : c.tt.data) EXPECT_TRUE(screen.templates().has(r.VP)) << r.VP;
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
                             "PosHuongDan7",
                             "PosHuongDan9",
                             "btnShop",
                             "btnKho",
                             "btnFunction",
                             "btnFunction/0/1",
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
                             "btnMission",
                             "btnDailyQuest",
                             "btnVideo",
                             "DialogLenLV",
                             "confeti",
                             "ThongBaoController"})
        EXPECT_NE(engine.scene().findPath(path), nullptr) << path;
    EXPECT_EQ(engine.scene().find("odat0")->parent()->name(), "MangOdat");
    EXPECT_EQ(engine.scene().find("CayTao")->parent()->name(), "MangCayLauNam");
    EXPECT_EQ(engine.scene().find("NhaMayBot")->parent()->name(), "MangNhaMay");
}

} // namespace
