// Coins, diamonds, experience and levels, the level-up panel and the economy's effects, on a
// manager built with small catalogues of its own.
#include "core/DialogLenLV.h"
#include "core/FarmParts.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NumberText.h"
#include "core/Progress.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/UiRect.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Build.h"

#include <gtest/gtest.h>

#include <limits>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace farm;

namespace {

// Three crops, and for every level 0 to 28 its own pictures: level L unlocks L % 3 + 1 of them,
// taken from a list so that neighbouring levels differ, and a wrong index or a stale card shows
// as a wrong list.
Catalogues smallCatalogues() {
    Catalogues c;
    // Indices 0 to 2 exist, so a test can rename crops in place without growing the list.
    c.ns.data.resize(3);
    const char* glyphs[] = {"emoji:🌽", "emoji:🥕", "emoji:🍅",    "emoji:🍎", "emoji:🐔",
                            "emoji:🐄", "emoji:🍓",    "emoji:🥔", "emoji:🐑", "emoji:🍒"};
    for (int level = 0; level <= 28; ++level) {
        LenCap lc;
        // Level 2 starts at index 6 and takes 6, 7 and 8 (🍓, 🥔, 🐑); level 3 starts at 9 and takes
        // one, 🍒. Each level starts three further on and takes at most three, so neighbours share
        // no picture.
        for (int k = 0; k <= level % 3; ++k) lc.spr.push_back(glyphs[(level * 3 + k) % 10]);
        c.mangLenCap.push_back(lc);
    }
    // One structure picture far bigger than a card, at level 5.
    c.mangLenCap[5].spr = {"svg:factory_bakery"};
    return c;
}

// Runs a real Engine on a memory store and a fake clock. Tests call the Manager, then compare
// three things: saved keys, HUD texts and what the listeners recorded. The Node, Camera and
// Manager pointers refer to objects living in the engine's scene, so they are valid only while the
// engine is.
struct Economy : ::testing::Test {
    // Runs once for the whole suite: the picture library is a single shared instance, and the svg
    // pictures are looked up under this directory.
    static void SetUpTestSuite() {
        PictureLibrary::instance().setArtDirectory(std::string(FARM_CONTENT_DIR) + "/art");
    }

    // Declaration order matters: the engine is built from the store and the device, so both must
    // come first, and they are then destroyed after it.
    MemoryStore store;
    FakeDeviceClock device{{}, "vi"};
    Engine engine{store, device};
    // Tests may still edit the catalogues after SetUp; the one about unlock names does so and
    // expects the next level-up to show the change.
    Catalogues cat = smallCatalogues();
    TemplateRegistry templates;
    Manager* mgr = nullptr;
    Camera* camera = nullptr;
    Node* gui = nullptr;
    std::vector<std::pair<int, int>> reports; // daily-quest reports, in order
    std::vector<std::string> calls;           // the level-up's calls into later panels, in order

    // Read when the advert is asked for, not when subscribing, so a test can set it after SetUp
    // has run.
    bool failingAdvert = false;
    // The sound has a node of its own so that a test can destroy this one listener and keep the
    // others.
    Node* soundListener = nullptr;

    // The panels above the core, as listeners of its news: each records what it heard.
    void listen(Scene& scene) {
        Notices& news = engine.news();
        Node& panels = scene.create("LaterPanels");
        news.subscribe<progress::DailyQuestReported>(panels, [this](const progress::DailyQuestReported& r) {
            reports.emplace_back(r.type, r.amount);
        });
        news.subscribe<progress::FullScreenAdWanted>(panels, [this](const progress::FullScreenAdWanted&) {
            // Recorded before the throw, so a failing advert still appears in the order of calls.
            calls.push_back("ad");
            if (failingAdvert) throw std::runtime_error("no advert today");
        });
        news.subscribe<progress::SeedCardsStale>(
            panels, [this](const progress::SeedCardsStale&) { calls.push_back("seeds"); });
        soundListener = &scene.create("Settings");
        news.subscribe<progress::LevelUpSoundWanted>(
            *soundListener, [this](const progress::LevelUpSoundWanted&) { calls.push_back("sound"); });
        news.subscribe<progress::OrdersStale>(
            panels, [this](const progress::OrdersStale&) { calls.push_back("orders"); });
    }

    void SetUp() override {
        addEconomyTemplates(templates, engine);
        Scene& scene = engine.scene();
        // Subscribing before the Manager is added means that a notice sent during its construction
        // would be recorded too. Tests that compare the complete list of reports therefore also
        // show that setup sends none.
        listen(scene);
        camera = &scene.create("Main Camera").add<Camera>();
        Node& m = scene.create("Manager");
        mgr = &m.add<Manager>(engine, cat, templates);
        gui = &Canvas::createScreen(scene, "GUI2", 10);
        // The labels start empty and are handed to the Manager before the panels are built. By the
        // end of the frame below they show the saved state, such as level 1 and 0/10.
        mgr->txtLevel = ui::label(*gui, "txtLevel", "");
        mgr->txtExp = ui::label(*gui, "txtExp", "");
        mgr->txtCoin = ui::label(*gui, "txtCoin", "");
        mgr->txtDiamond = ui::label(*gui, "txtDiamond", "");
        mgr->imgFill = ui::image(*gui, "imgFill", "svg:progress_fill");
        buildEconomyPanels(*mgr, *gui);
        frames(1);
    }

    void frames(int n) {
        // Sixty frames make one second, which is how the tests on timed effects count their waits.
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
    void setExperience(int level, int exp, int expMax) {
        // Writes the saved values only. The HUD texts keep their old content until the next gain
        // redraws them.
        store.setInt(keys::level(), level);
        store.setInt(keys::kinhnghiem(), exp);
        store.setInt(keys::kinhnghiemmax(), expMax);
    }
    std::string hudExp() const { return mgr->txtExp->text; }
    // The pictures of the level-up list's cards, after its fixed header.
    std::vector<std::string> cardPictures() const {
        std::vector<std::string> out;
        Node* list = mgr->content.get();
        // Index 0 is the header. Within a card, child 0 holds the picture and child 1 the name.
        for (std::size_t i = 1; i < list->childCount(); ++i)
            out.push_back(list->child(i)->child(std::size_t{0})->get<Image>()->picture);
        return out;
    }
    bool panelOpen() const { return mgr->dialogLenLV->activeSelf(); }
    void tap(Node& element) {
        // The press and the release share pointer 0 and the centre of the element's rectangle on
        // screen. They are only queued by post, so a frame has to run before the result can be
        // checked. Whatever lies on top at that point gets the tap, not necessarily the element
        // passed in.
        RectF r = element.get<UiRect>()->screenRect(camera);
        Vec2 p{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        engine.post({InputEvent::Type::PointerDown, 0, p});
        engine.post({InputEvent::Type::PointerUp, 0, p});
        frames(1);
    }
};

TEST_F(Economy, ANewGameReachesLevelTwoWithItsUnlocksRewardAndCrops) {
    EXPECT_EQ(mgr->txtLevel->text, "1");
    EXPECT_EQ(hudExp(), "0/10");
    ASSERT_FALSE(panelOpen());

    // A new game starts at 0/10 with 2000 coins and 20 diamonds, so a gain of 10 meets the
    // requirement exactly and leaves no surplus.
    mgr->TangKinhNghiem(10);

    EXPECT_EQ(store.getInt(keys::level()), 2);
    EXPECT_EQ(mgr->txtLevel->text, "2");
    EXPECT_EQ(hudExp(), "0/20");
    EXPECT_FLOAT_EQ(mgr->imgFill->fillAmount, 0.f);
    EXPECT_TRUE(panelOpen());
    EXPECT_EQ(mgr->txtLenLevel->text, "Lên cấp 2");
    EXPECT_EQ(cardPictures(), cat.mangLenCap[2].spr);
    EXPECT_EQ(store.getInt(keys::coin()), 2000 + 100);
    EXPECT_EQ(mgr->txtCoin->text, "2.100");
    EXPECT_EQ(store.getInt(keys::diamond()), 20 + 5);
    EXPECT_EQ(mgr->txtDiamond->text, "25");
    EXPECT_EQ(store.getInt(keys::slnongsan(1)), 3);
    EXPECT_TRUE(camera->locked);
    // The reward holds coins and diamonds, but only the 100 coins reach the daily quest.
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{progress::quest::EarnCoins, 100}}));
}

TEST_F(Economy, TheLevelUpCallsTheLaterPanelsInOrderAndSurvivesAFailingAdvert) {
    failingAdvert = true;
    mgr->TangKinhNghiem(10);
    // The advert comes first and throws, so the three entries after it show that the exception is
    // contained and the level-up carries on.
    EXPECT_EQ(calls, (std::vector<std::string>{"ad", "seeds", "sound", "orders"}));
    EXPECT_TRUE(panelOpen());
    EXPECT_EQ(store.getInt(keys::coin()), 2100) << "the reward is still paid";
}

TEST_F(Economy, WithoutTheSettingsTheLevelUpSoundPlaysOnTheEffectsChannel) {
    engine.scene().destroy(*soundListener);
    frames(1);
    // Counted after the listener is gone and compared as a difference, so voices already playing
    // do not matter.
    const int before = engine.audio().effects().activeVoices();
    mgr->TangKinhNghiem(10);
    EXPECT_EQ(engine.audio().effects().activeVoices(), before + 1);
}

TEST_F(Economy, OnlyCoinsEarnedCountForTheDailyQuest) {
    struct Case {
        int amount;
        int coinAfter;
        std::vector<std::pair<int, int>> reported;
    };
    // The rows share one balance, starting from 2000: 1950, 1950 again, 2050, then -950.
    // Reordering them changes the expected results.
    const Case cases[] = {
        {-50, 1950, {}},
        {0, 1950, {}},
        {100, 2050, {{progress::quest::EarnCoins, 100}}},
        {-3000, -950, {}}, // no lower bound: callers test the balance first
    };
    for (const Case& c : cases) {
        reports.clear();
        mgr->TangCoin(c.amount);
        EXPECT_EQ(store.getInt(keys::coin()), c.coinAfter) << c.amount;
        EXPECT_EQ(mgr->txtCoin->text, numberText(c.coinAfter, true)) << c.amount;
        EXPECT_EQ(reports, c.reported) << c.amount;
    }
}

TEST_F(Economy, BalancesAtTheLimitsStayThereInsteadOfWrapping) {
    constexpr int kTop = std::numeric_limits<int>::max(), kBottom = std::numeric_limits<int>::min();
    store.setInt(keys::coin(), kTop);
    mgr->TangCoin(14); // a sale
    EXPECT_EQ(store.getInt(keys::coin()), kTop);
    // Two above the bottom minus 5 would pass the end by three, so the balance must stop at the
    // bottom.
    store.setInt(keys::coin(), kBottom + 2);
    mgr->truCoin(5, {0, 0});
    EXPECT_EQ(store.getInt(keys::coin()), kBottom);
    store.setInt(keys::diamond(), kTop - 1);
    mgr->TangDiamond(100);
    EXPECT_EQ(store.getInt(keys::diamond()), kTop);
    // Experience and the level at the top: a gain still levels up once and wraps nothing.
    store.setInt(keys::kinhnghiem(), kTop - 1);
    // Held at the top, kTop - 1 plus 10 just meets a requirement of kTop. The level and the next
    // requirement are then at their own ceilings and must stay there.
    store.setInt(keys::kinhnghiemmax(), kTop);
    store.setInt(keys::level(), kTop);
    mgr->TangKinhNghiem(10);
    EXPECT_EQ(store.getInt(keys::level()), kTop);
    // The exact remainder is left open; a negative one would mean the sum had wrapped.
    EXPECT_GE(store.getInt(keys::kinhnghiem()), 0);
    EXPECT_EQ(store.getInt(keys::kinhnghiemmax()), kTop);
}

TEST_F(Economy, DiamondsMoveBothWaysWithoutQuestReports) {
    mgr->TangDiamond(7);
    // 20 + 7 - 30 gives -3: like coins, diamonds have no lower bound here.
    mgr->TangDiamond(-30);
    EXPECT_EQ(store.getInt(keys::diamond()), -3);
    EXPECT_EQ(mgr->txtDiamond->text, "-3");
    EXPECT_TRUE(reports.empty());
}

TEST_F(Economy, SpendingCoinsShowsTheAmountForOneSecond) {
    mgr->truCoin(30, {2.5f, -1.f});
    EXPECT_EQ(store.getInt(keys::coin()), 1970);
    EXPECT_EQ(mgr->txtCoin->text, "1.970");
    EXPECT_TRUE(reports.empty());
    Node* label = engine.scene().find("animtrucoin");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->child(std::size_t{0})->get<Label>()->text, "-30");
    EXPECT_FLOAT_EQ(label->position().x, 2.5f);
    EXPECT_FLOAT_EQ(label->position().y, -1.f);
    // The position passed to truCoin is a place in the world, so the amount needs a world canvas
    // instead of the HUD's screen canvas.
    EXPECT_EQ(label->getInParents<Canvas>()->mode, Canvas::Mode::World);

    frames(54); // 0.9 s
    EXPECT_NE(engine.scene().find("animtrucoin"), nullptr);
    // Brings the total to 61 frames, about 1.02 s. Checking on both sides of the second leaves
    // room for rounding in the frame times.
    frames(7);
    EXPECT_EQ(engine.scene().find("animtrucoin"), nullptr);
}

TEST_F(Economy, TheRequirementGrowsByTheStepOfEachNewLevel) {
    // Experience needed at each level from 1 to 18, gaining exactly the requirement each time.
    const int needed[] = {0,   10,  20,  30,  60,  90,  120, 150, 200, 250,
                          300, 350, 420, 490, 560, 630, 700, 800, 900};
    // The step added on entering a level is 10 for levels 2 and 3, 30 for 4 to 7, 50 for 8 to 11,
    // 70 for 12 to 16 and 100 for 17 and 18. Level 12, for example, needs 350 + 70 = 420. Entry 0
    // of the table is padding, so that the index is the level.
    for (int level = 2; level <= 18; ++level) {
        mgr->TangKinhNghiem(store.getInt(keys::kinhnghiemmax()));
        EXPECT_EQ(store.getInt(keys::level()), level);
        EXPECT_EQ(store.getInt(keys::kinhnghiem()), 0) << "level " << level;
        EXPECT_EQ(store.getInt(keys::kinhnghiemmax()), needed[level]) << "level " << level;
    }
    EXPECT_EQ(hudExp(), "0/900");
}

TEST_F(Economy, AtMostOneLevelPerGainAndTheSurplusWaits) {
    struct Case {
        const char* what;
        int level, exp, expMax, gain;
        int levelAfter, expAfter, expMaxAfter;
        const char* hud;
    };
    // A level-up subtracts the old requirement once. 0 + 35 - 10 leaves 25 against a new
    // requirement of 20, and that surplus waits. The next call, even with a gain of 0, tests it
    // again: 25 + 0 - 20 leaves 5 of 30.
    const Case cases[] = {
        {"a gain short of the requirement", 1, 2, 10, 7, 1, 9, 10, "9/10"},
        {"8/10 plus 5", 1, 8, 10, 5, 2, 3, 20, "3/20"},
        {"0/10 plus 35 stops at one level", 1, 0, 10, 35, 2, 25, 20, "25/20"},
        {"the over-full bar rises at the next gain", 2, 25, 20, 4, 3, 9, 30, "9/30"},
        {"even a gain of nothing", 2, 25, 20, 0, 3, 5, 30, "5/30"},
        {"a loss below the requirement", 3, 5, 30, -2, 3, 3, 30, "3/30"},
    };
    for (const Case& c : cases) {
        // Each row sets its own starting state, so unlike the coin cases these do not depend on
        // their order.
        setExperience(c.level, c.exp, c.expMax);
        mgr->TangKinhNghiem(c.gain);
        EXPECT_EQ(store.getInt(keys::level()), c.levelAfter) << c.what;
        EXPECT_EQ(store.getInt(keys::kinhnghiem()), c.expAfter) << c.what;
        EXPECT_EQ(store.getInt(keys::kinhnghiemmax()), c.expMaxAfter) << c.what;
        EXPECT_EQ(hudExp(), c.hud) << c.what;
        // The fill is not clamped: 25 of 20 is expected as 1.25.
        EXPECT_FLOAT_EQ(mgr->imgFill->fillAmount, float(c.expAfter) / float(c.expMaxAfter)) << c.what;
    }
}

TEST_F(Economy, TangcapFinishesTheLevelAndPaysOnTopOfTheLevelUpReward) {
    setExperience(2, 3, 20);
    mgr->tangcap();
    EXPECT_EQ(store.getInt(keys::level()), 3);
    // 3 of 20 becomes 0 of 30, so the missing 17 are made up without any surplus.
    EXPECT_EQ(hudExp(), "0/30");
    EXPECT_EQ(store.getInt(keys::coin()), 2000 + 100 + 10000);
    EXPECT_EQ(store.getInt(keys::diamond()), 20 + 5 + 100);
    // The order shows that the level-up pays its 100 before tangcap adds its own 10000.
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{10, 100}, {10, 10000}}));
}

TEST_F(Economy, EachLevelUpListsOnlyTheNewLevelsPicturesAfterTheHeader) {
    Node* header = mgr->content->child(std::size_t{0});
    mgr->TangKinhNghiem(10); // level 2: three cards
    mgr->TangKinhNghiem(20); // level 3: one card
    frames(1);
    // Compares the node itself, so a header that was destroyed and built again would fail even if
    // it looked the same.
    EXPECT_EQ(mgr->content->child(std::size_t{0}), header);
    EXPECT_EQ(cardPictures(), cat.mangLenCap[3].spr);
    EXPECT_EQ(mgr->txtLenLevel->text, "Lên cấp 3");
    EXPECT_EQ(store.getInt(keys::slnongsan(1)), 3);

    // A value other than 3 makes both a reset and a further addition visible.
    store.setInt(keys::slnongsan(1), 7);
    setExperience(4, 0, 60);
    mgr->TangKinhNghiem(60);
    EXPECT_EQ(store.getInt(keys::slnongsan(1)), 7) << "only level 2 restocks the tutorial's crop";
}

TEST_F(Economy, TheLastUnlockingLevelShowsItsPicturesAndLaterLevelsAnEmptyList) {
    setExperience(26, 0, 10);
    mgr->TangKinhNghiem(10);
    EXPECT_EQ(cardPictures(), cat.mangLenCap[27].spr);

    // Read after the first level-up, so the differences below measure the reward of level 28
    // alone.
    const int coin = store.getInt(keys::coin()), diamond = store.getInt(keys::diamond());
    mgr->TangKinhNghiem(store.getInt(keys::kinhnghiemmax()));
    EXPECT_EQ(store.getInt(keys::level()), 28);
    EXPECT_TRUE(panelOpen());
    EXPECT_TRUE(cardPictures().empty()) << "level 28 has pictures in the catalogue, but none are shown";
    EXPECT_EQ(store.getInt(keys::coin()), coin + 100);
    EXPECT_EQ(store.getInt(keys::diamond()), diamond + 5);
}

TEST_F(Economy, CardsShowPicturesAtNativeSizeFittedToTheirWell) {
    setExperience(4, 0, 60);
    mgr->TangKinhNghiem(60); // level 5: one 400 x 400 factory
    Node* icon = mgr->content->child(1)->child(std::size_t{0});
    // size() is the unscaled layout size and screenRect the size after scaling. The picture keeps
    // its native 400 and is shrunk by scale to fit the well, with half a pixel allowed for
    // rounding.
    EXPECT_EQ(icon->get<UiRect>()->size().x, 400.f);
    RectF shown = icon->get<UiRect>()->screenRect(camera);
    EXPECT_LE(shown.w, DialogLenLV::kPictureBox + 0.5f);

    // Level 5 needs 90, so this gain reaches level 6, whose single picture is 🐑.
    mgr->TangKinhNghiem(90); // level 6: an emoji shown as it is
    icon = mgr->content->child(1)->child(std::size_t{0});
    EXPECT_FLOAT_EQ(icon->get<UiRect>()->screenRect(camera).w, PictureLibrary::kEmojiSize);
}

TEST_F(Economy, ClosingThePanelHandsTheCameraBackOnlyAfterTheTutorial) {
    // A saved huongdan key marks the tutorial as running; removing the key further down marks it
    // as over.
    store.setInt(keys::huongdan(), 2);
    mgr->TangKinhNghiem(10);
    tap(*mgr->dialogLenLV->findPath("Frame/btnOK"));
    EXPECT_FALSE(panelOpen());
    EXPECT_TRUE(camera->locked) << "the tutorial keeps the camera";

    store.remove(keys::huongdan());
    // The 20 that level 2 requires opens the panel again and locks the camera again. This time the
    // other button closes it, so both ways out are covered.
    mgr->TangKinhNghiem(20);
    EXPECT_TRUE(camera->locked);
    tap(*mgr->dialogLenLV->findPath("Frame/btnClose"));
    EXPECT_FALSE(panelOpen());
    EXPECT_FALSE(camera->locked);
}

TEST_F(Economy, TheOpenPanelKeepsPressesOffTheHudBehindIt) {
    int hudTaps = 0;
    Button& hudButton = ui::button(*gui, "btnShop", "svg:btn_round_green", {96, 96}, [&] { ++hudTaps; });
    ui::place(hudButton.node(), ui::Anchor::BottomRight, {-20, 20});
    frames(1);
    // This first tap proves that the button works where it stands. The unchanged count after the
    // level-up is then due to the panel in front of it.
    tap(hudButton.node());
    ASSERT_EQ(hudTaps, 1);

    mgr->TangKinhNghiem(10);
    tap(hudButton.node());
    EXPECT_EQ(hudTaps, 1);
    EXPECT_TRUE(panelOpen());
}

TEST_F(Economy, TheLevelUpNamesItsUnlocksRainsConfettiAndStaysInSightWhileTheHudIsHidden) {
    // Level 2 unlocks 🍓, 🥔 and 🐑: a crop and an animal the catalogues name, and a picture
    // nothing in them shows, whose strip stays empty.
    cat.ns.data[0].iconsanpham = "emoji:🍓";
    // A card finds its name by matching its picture against the catalogues: iconsanpham for a
    // crop, iconvatnuoi for an animal. 🥔 is in neither, so its label is expected to be empty
    // rather than missing, and the names stay in step with the cards.
    cat.ns.data[0].nameVNI = "Dâu tây";
    cat.vn.data.resize(1);
    cat.vn.data[0].iconvatnuoi = "emoji:🐑";
    cat.vn.data[0].nameVNI = "Cừu";
    // Sowing shrinks the HUD to nothing; the level-up and its confetti are not in it.
    gui->setLocalScale({0, 0, 1});
    mgr->TangKinhNghiem(10);
    frames(2);
    std::vector<std::string> names;
    for (std::size_t i = 1; i < mgr->content->childCount(); ++i)
        names.push_back(mgr->content->child(i)->child(std::size_t{1})->get<Label>()->text);
    EXPECT_EQ(names, (std::vector<std::string>{"Dâu tây", "", "Cừu"}));
    EXPECT_TRUE(mgr->dialogLenLV->activeInHierarchy());
    // A scale of zero leaves nodes active, so activeInHierarchy alone would pass for a panel
    // shrunk along with the HUD. Not descending from it is what keeps the panel visible.
    EXPECT_FALSE(mgr->dialogLenLV->isDescendantOf(*gui));
    EXPECT_TRUE(mgr->confeti->activeInHierarchy()) << "paper rains at a level-up";
    EXPECT_FALSE(mgr->confeti->isDescendantOf(*gui));
}

TEST_F(Economy, TheEnglishTitle) {
    // Changed after the Manager and its panels were built in Vietnamese, so the title has to
    // follow the language at the time of the level-up.
    device.setLanguage("en");
    mgr->TangKinhNghiem(10);
    EXPECT_EQ(mgr->txtLenLevel->text, "Level up 2");
}

TEST_F(Economy, AStarBurstLivesTwoSecondsWhereTheInterfaceAskedForIt) {
    mgr->PickStar({300, 500});
    Node* burst = engine.scene().find("pick");
    ASSERT_NE(burst, nullptr);
    // Unlike the spent-coins text, the burst hangs under the HUD canvas and takes its position in
    // interface coordinates.
    EXPECT_TRUE(burst->isDescendantOf(*gui));
    EXPECT_FLOAT_EQ(burst->position().x, 300.f);
    EXPECT_FLOAT_EQ(burst->position().y, 500.f);
    frames(2);
    EXPECT_GT(burst->get<ParticleEmitter>()->alive(), 0u);
    // 117 frames in total, 1.95 s; the five after them make 2.03 s, just past the two seconds.
    frames(115);
    EXPECT_NE(engine.scene().find("pick"), nullptr);
    frames(5);
    EXPECT_EQ(engine.scene().find("pick"), nullptr);
}

TEST_F(Economy, ConfettiShowsForFiveSecondsEachTimeItIsFired) {
    Node* confetti = mgr->confeti.get();
    auto* emitter = confetti->child(std::size_t{0})->get<ParticleEmitter>();
    ASSERT_FALSE(confetti->activeSelf());
    // The second round shows that the same node can be fired again, with a full five seconds and
    // fresh paper.
    for (int round = 0; round < 2; ++round) {
        mgr->BanConfeti();
        frames(2);
        EXPECT_TRUE(confetti->activeSelf()) << round;
        EXPECT_GT(emitter->alive(), 0u) << round;
        frames(290); // 4.87 s
        EXPECT_TRUE(confetti->activeSelf()) << round;
        // Brings the round to 302 frames, about 5.03 s. The effect is then hidden, not destroyed,
        // so its emitter can still be asked for its count.
        frames(10);
        EXPECT_FALSE(confetti->activeSelf()) << round;
        EXPECT_EQ(emitter->alive(), 0u) << "a hidden effect keeps no frozen paper";
    }
}

} // namespace
