// The language flag and the translation of fixed labels on Vietnamese and English devices.
#include "core/LanguageControl.h"

#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Build.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace farm;

namespace {

struct LanguageWorld : ::testing::Test {
    MemoryStore store;
    FakeDeviceClock device{{}, "vi"};
    Engine engine{store, device};
    Node& canvas = Canvas::createScreen(engine.scene(), "Canvas", 0);

    // A label authored in English with its LanguageControl, as a panel builder makes it.
    Label& authored(const std::string& text) {
        Label& l = ui::label(canvas, "Caption", text, 28, Color::white(), HAlign::Center, {300, 60});
        LanguageControl::attach(engine, l);
        return l;
    }
};

TEST(LanguageFlag, OnlyVietnameseCodesCount) {
    struct Case {
        const char* code;
        bool vietnamese;
    };
    for (Case c :
         {Case{"vi", true}, Case{"vi-VN", true}, Case{"vi_VN", true}, Case{"VI", true}, Case{"en", false},
          Case{"en-US", false}, Case{"fr", false}, Case{"vie", false}, Case{"v", false}, Case{"", false}})
        EXPECT_EQ(isVietnameseLanguage(c.code), c.vietnamese) << '"' << c.code << '"';
}

TEST_F(LanguageWorld, FlagFollowsTheDeviceLanguage) {
    EXPECT_TRUE(CheckNgonNgu(engine));
    EXPECT_TRUE(LanguageControl::checkLanguage(engine));
    device.setLanguage("en");
    EXPECT_FALSE(CheckNgonNgu(engine));
    EXPECT_FALSE(LanguageControl::checkLanguage(engine));
}

TEST_F(LanguageWorld, LabelsReadAsTheTableSaysOnEachDevice) {
    struct Case {
        const char* language;
        const char* authored;
        const char* shown;
    };
    const Case cases[] = {
        // Two English entries share one Vietnamese text.
        {"vi", "Collect", "Nhận"},
        {"vi", "Claim", "Nhận"},
        {"vi", "Reward Video", "Phần thưởng"},
        {"vi", "Reward!", "Phần thưởng"},
        // The Vietnamese side keeps its trailing space and its own punctuation.
        {"vi", "Product:", "Sản phẩm: "},
        {"vi", "Requeres:", "Yêu cầu: "},
        {"vi", "Do you want to quit the game?", "Bạn có muốn thoát trò chơi ?"},
        {"vi", "Thank you", "Cảm ơn!!!"},
        {"vi", "Watch !", "Xem"},
        // The English side must match exactly, trailing space included.
        {"vi", "Loading ", "Đang Tải "},
        {"vi", "Loading", "Loading"},
        {"vi", "Collect ", "Collect "},
        {"vi", "collect", "collect"},
        {"vi", "Day 6", "Day 6"},
        {"vi", "", ""},
        {"vi-VN", "Sell", "Bán"},
        // Other devices keep what was authored.
        {"en", "Collect", "Collect"},
        {"en", "Settings", "Settings"},
        {"fr", "Daily Quest", "Daily Quest"},
    };
    for (const Case& c : cases) {
        device.setLanguage(c.language);
        Label& l = authored(c.authored);
        EXPECT_EQ(l.text, c.shown) << c.language << " \"" << c.authored << '"';
        auto* control = l.node().get<LanguageControl>();
        EXPECT_EQ(control->txt, c.authored);
        EXPECT_EQ(control->VNI, &l);
        engine.scene().destroy(l.node());
    }
}

TEST_F(LanguageWorld, TranslatesOnceAndNeverAgain) {
    Label& l = authored("Sell");
    ASSERT_EQ(l.text, "Bán");
    for (int i = 0; i < 3; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(l.text, "Bán");
    EXPECT_EQ(l.node().get<LanguageControl>()->txt, "Sell");
    // A label whose code later writes a table text is not translated behind its back.
    l.text = "Sell";
    engine.frame(1.0 / 60);
    EXPECT_EQ(l.text, "Sell");
}

TEST_F(LanguageWorld, ALabelAddedAfterTheControlIsTranslatedBeforeItIsDrawn) {
    Node& n = ui::group(canvas, "Late", {300, 60});
    auto& control = n.add<LanguageControl>(engine);
    auto& l = n.add<Label>("Daily Bonus");
    engine.frame(1.0 / 60);
    EXPECT_EQ(l.text, "Quà tặng hàng ngày");
    EXPECT_EQ(control.txt, "Daily Bonus");
    bool drawn = false;
    for (auto& item : engine.drawList().items) drawn |= item.text == "Quà tặng hàng ngày";
    EXPECT_TRUE(drawn);
}

TEST_F(LanguageWorld, ANodeWithoutTextIsLeftAlone) {
    Node& n = ui::group(canvas, "Empty", {10, 10});
    auto& control = n.add<LanguageControl>(engine);
    engine.frame(1.0 / 60);
    EXPECT_EQ(control.VNI, nullptr);
    EXPECT_EQ(control.txt, "");
}

TEST(LanguageTable, EveryEnglishTextIsListedOnce) {
    // A repeated English entry would leave its second Vietnamese text unreachable.
    std::set<std::string_view> seen;
    for (const auto& [en, vi] : LanguageControl::table()) {
        EXPECT_TRUE(seen.insert(en).second) << "\"" << en << "\" is listed twice";
        EXPECT_FALSE(vi.empty()) << en;
    }
}

} // namespace
