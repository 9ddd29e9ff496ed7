// The video panel and the video loader: each watched video pays once whatever the SDK's order of
// reports, a reward with no panel to pay it is held and paid later, supplies reach the HUD, a press
// with no video asks again, and the host's full-screen advert is asked for where the game says.
#include "core/FarmParts.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/PanelStack.h"
#include "core/Stacking.h"
#include "game/FarmGame.h"
#include "game/FarmScreen.h"
#include "platform/ads/HostBridge.h"
#include "platform/ads/OfflineRewardedVideo.h"
#include "platform/ads/RewardedVideo.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Label.h"
#include "platform/render/PictureLibrary.h"
#include "platform/scene/Node.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/DeviceClock.h"
#include "shell/DialogXemVideo.h"
#include "shell/MobileRewardAd.h"
#include "shell/btnSetting.h"
#include "support/FarmTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace farm;
using namespace farm::testing;

namespace {

using R = ads::VideoReport;

// An SDK whose reports the test posts itself.
struct ScriptedVideo : ads::RewardedVideo {
    using RewardedVideo::RewardedVideo;
    int loads = 0, shows = 0;
    bool loaded = false;
    std::string adUnitId;
    // Only records the request. No answer follows by itself, so a load stays pending until the
    // test posts Loaded or FailedToLoad.
    void load(const std::string& id) override {
        ++loads;
        adUnitId = id;
    }
    bool isLoaded() const override { return loaded; }
    // Showing uses up the loaded video, so each further show needs another fill().
    void show() override {
        ++shows;
        loaded = false;
    }
};

// The loader belongs to the fixture and not to the farm scene, so it lives on when a test throws
// the scene away and builds another.
struct VideoReward : FarmTest {
    // Borrowed: the loader owns the video once it has been moved in, so the pointer is good as
    // long as the loader is.
    ScriptedVideo* video = nullptr;
    std::unique_ptr<MobileRewardAd> loader;

    void SetUp() override {
        // Set before buildFarm(), because the video panel the tests use comes with the shell.
        screen->addShell = buildShell;
        auto v = std::make_unique<ScriptedVideo>(engine);
        video = v.get();
        loader = std::make_unique<MobileRewardAd>(engine, std::move(v), "unit");
        ASSERT_EQ(MobileRewardAd::instance, loader.get());
        // Makes the first load request, which is why the load count is already 1 when a test
        // begins.
        loader->start();
        buildFarm();
        // The panel refuses to open while the tutorial key is set, so it is removed after the farm
        // is built.
        store.remove(keys::huongdan());
    }
    void buildFarm() {
        build();
        step();
    }
    // The SDK's reports, then a frame.
    void report(std::vector<R> reports) {
        // All reports are posted before the one step, so a list such as Closed, Rewarded is
        // handled within the same frame and in that order.
        for (R r : reports) video->reports().post(r);
        step();
    }
    void fill() {
        // The flag goes up before the report, so that isLoaded() already agrees when the loader
        // hears of it.
        video->loaded = true;
        report({R::Loaded});
    }
    int key(const std::string& k) const { return store.getInt(k); }
    DialogXemVideo& panel() { return *DialogXemVideo::instance; }
    // There is no panel instance between two farms, so that has to count as not open.
    bool panelOpen() { return DialogXemVideo::instance && panel().isOpen(); }
    // -1 stands for no notice shown so far.
    int lastNotice() const { return screen->shownNotices().empty() ? -1 : screen->shownNotices().back(); }
};

TEST_F(VideoReward, EachShownVideoPaysItsRewardOnceWhateverTheOrderOfReports) {
    struct Case {
        const char* name;
        std::vector<R> reports;
        int paid; // coins
    };
    const std::vector<Case> cases = {
        {"rewarded, then closed", {R::Rewarded, R::Closed}, 100},
        {"closed, then rewarded", {R::Closed, R::Rewarded}, 100},
        {"rewarded twice", {R::Rewarded, R::Rewarded, R::Closed}, 100},
        {"closed, rewarded twice, closed again", {R::Closed, R::Rewarded, R::Rewarded, R::Closed}, 100},
        {"closed only: a skip", {R::Closed}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read again for each row, since coins and load requests carry over from the rows before.
        const int coins = key(keys::coin()), loads = video->loads;
        panel().Open();
        fill();
        panel().btnXem(0);
        // Each row shows exactly one video, so the total is the row's index plus one: the third
        // row, index 2, expects 3.
        ASSERT_EQ(video->shows, 1 + static_cast<int>(&c - cases.data()));
        EXPECT_TRUE(loader->showing());
        report(c.reports);
        EXPECT_FALSE(loader->showing());
        // The fourth row reports Closed twice and still may ask only once.
        EXPECT_EQ(video->loads, loads + 1) << "the next video is asked for after the close";
        EXPECT_EQ(panelOpen(), c.paid == 0) << "a paid reward closes the panel";
        step(3); // the coins land
        EXPECT_EQ(key(keys::coin()), coins + c.paid);
        EXPECT_EQ(key(keys::dangbaycoin()), 0);
        // After a skip the panel is still open; it is shut here so that the next row starts like
        // the first.
        if (panelOpen()) panel().Close();
    }
}

TEST_F(VideoReward, ARewardReportWithNoVideoShownPaysNothing) {
    const int coins = key(keys::coin());
    // No btnXem() came before, so there is no chosen gift these reports could belong to.
    report({R::Rewarded, R::Closed});
    step(3);
    EXPECT_EQ(key(keys::coin()), coins);
    // Nor may the stray reward be held back, or it would be paid when the next farm is built.
    EXPECT_FALSE(store.has(keys::thuongvideo()));
}

TEST_F(VideoReward, CoinsAndDiamondsFlyThroughTheLedgerAndSuppliesArriveAtOnce) {
    struct Case {
        int gift;
        std::string stock; // the key that grows
        int amount;
        bool flies;
    };
    // Coins and diamonds are credited when their flight ends, supplies with the report itself; the
    // last field tells the two apart.
    const std::vector<Case> cases = {{0, keys::coin(), 100, true},
                                     {1, keys::diamond(), 5, true},
                                     {2, keys::slphanbon1(), 2, false},
                                     {3, keys::slnuoc1(), 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("gift " + std::to_string(c.gift));
        // The HUD's supply indicator shows the supply this gift adds to (idShow 0 or 2).
        Manager::instance->ChonLoai(c.gift == 3 ? 2 : 0);
        const int before = key(c.stock);
        panel().Open();
        fill();
        panel().btnXem(c.gift);
        report({R::Rewarded});
        // Only one frame has run since the report. A coin gift still shows the old count here and
        // gains its 100 during the later steps, while fertiliser is already up by 2.
        EXPECT_EQ(key(c.stock), before + (c.flies ? 0 : c.amount));
        EXPECT_FALSE(panelOpen());
        if (!c.flies)
            EXPECT_EQ(Manager::instance->txtSlVP->text, std::to_string(before + c.amount)) << "the HUD count";
        report({R::Closed});
        step(3);
        // Reading the stock after the close as well shows that Closed adds nothing to a gift
        // already paid.
        EXPECT_EQ(key(c.stock), before + c.amount);
    }
}

// A reward reported while the farm scene is being rebuilt (no panel) waits in the saved game and is
// paid once the new farm's panel and manager are there.
TEST_F(VideoReward, ARewardWithNoPanelToPayItIsHeldAndPaidWhenThePanelIsBack) {
    const int fertiliser = key(keys::slphanbon1());
    panel().Open();
    fill();
    panel().btnXem(2);
    // Drops the farm while the video is up: the panel goes with its scene, the loader and the
    // store stay.
    engine.newScene();
    ASSERT_EQ(DialogXemVideo::instance, nullptr);
    report({R::Rewarded, R::Closed});
    EXPECT_EQ(key(keys::thuongvideo()), 2);
    // Holding is not paying: the stock must not move until there is a panel again.
    EXPECT_EQ(key(keys::slphanbon1()), fertiliser);
    buildFarm();
    EXPECT_FALSE(store.has(keys::thuongvideo()));
    EXPECT_EQ(key(keys::slphanbon1()), fertiliser + 2);
    // A late repeat for the same video finds nothing held and no show open, so the stock stays at
    // two more than at the start.
    report({R::Rewarded});
    EXPECT_EQ(key(keys::slphanbon1()), fertiliser + 2) << "paid once";
}

// One failed load used to leave the session without videos.
TEST_F(VideoReward, APressWithNoVideoSaysSoAndAsksAgainWhenNoLoadIsPending) {
    ASSERT_EQ(video->loads, 1) << "the loader asks for a video when it starts";
    EXPECT_EQ(video->adUnitId, "unit");
    panel().Open();
    panel().btnXem(1);
    EXPECT_EQ(lastNotice(), notice::VideoNotReady);
    EXPECT_EQ(video->loads, 1) << "a load is pending: no second request";
    // The failure ends the pending load. Without that, the next press would wait for an answer
    // that never comes.
    report({R::FailedToLoad});
    panel().btnXem(1);
    EXPECT_EQ(lastNotice(), notice::VideoNotReady);
    EXPECT_EQ(video->loads, 2) << "nothing loaded and nothing pending: asked again";
    EXPECT_EQ(video->shows, 0);
    // The second request succeeds, and the same press that only gave a notice before now shows the
    // video.
    fill();
    panel().btnXem(1);
    EXPECT_EQ(video->shows, 1);
}

// The panel opens only in normal play; while a video plays the back key leaves it alone.
TEST_F(VideoReward, ThePanelOpensInNormalPlayAndTheBackKeyWaitsForTheVideo) {
    store.setInt(keys::huongdan(), 3);
    panel().Open();
    EXPECT_EQ(lastNotice(), notice::NotDuringTutorial);
    EXPECT_FALSE(panelOpen());
    store.remove(keys::huongdan());
    // Outside normal play, which is move 1, the panel stays shut too, but without a notice, so the
    // notice count is taken before the attempt.
    store.setInt(keys::move(), 2);
    const std::size_t notices = screen->shownNotices().size();
    panel().Open();
    EXPECT_FALSE(panelOpen());
    EXPECT_EQ(screen->shownNotices().size(), notices);
    store.setInt(keys::move(), 1);
    panel().Open();
    ASSERT_TRUE(panelOpen());

    fill();
    panel().btnXem(0);
    pressBack();
    EXPECT_TRUE(panelOpen()) << "the video has the back key";
    // Closed without Rewarded leaves the panel open, so the next back press has something to
    // close.
    report({R::Closed});
    pressBack();
    EXPECT_FALSE(panelOpen());
}

// The video SDK's screen covers the whole game, the tutorial's hand and the notices included.
TEST(VideoOverlay, DrawsOverEveryLayerOfTheFarmScreen) {
    // Counts through the layers by number up to TutorialHand; a layer numbered above it would not
    // be checked.
    for (int l = 0; l <= static_cast<int>(StackLayer::TutorialHand); ++l) {
        // Only places in screen mode are compared, as their order is what ranks them against the
        // overlay.
        const StackPlace place = stackPlace(static_cast<StackLayer>(l));
        if (place.mode == Canvas::Mode::Screen)
            EXPECT_LT(place.order, ads::kVideoOverlayOrder) << stackLayerName(static_cast<StackLayer>(l));
    }
}

// The host's full-screen advert: once when the game starts, once per level-up, once at a confirmed
// quit. A host that throws stops none of them.
struct ThrowingHost : ads::RecordingHostBridge {
    // Records before it throws, so the same counts can be expected of both hosts.
    void call(const std::string& method) override {
        RecordingHostBridge::call(method);
        throw std::runtime_error("the host has no " + method);
    }
};

TEST(FullScreenAdvert, IsAskedForAtStartAtALevelUpAndAtTheQuitAndNeverStopsThem) {
    PictureLibrary::instance().setArtDirectory(kContent + "/art");
    for (bool throwing : {false, true}) {
        SCOPED_TRACE(throwing ? "a host that throws" : "a host that records");
        MemoryStore store;
        FakeDeviceClock device{{}, "en"};
        auto engine = std::make_unique<Engine>(store, device);
        ads::RecordingHostBridge recording;
        ThrowingHost thrower;
        // Binds to one of the two objects without copying, so the throwing host keeps its own
        // call().
        ads::RecordingHostBridge& host = throwing ? thrower : recording;
        auto game = std::make_unique<FarmGame>(kContent);
        GameAds setup;
        setup.host = &host;
        // The host has to be known before start(), which already asks for the first advert.
        game->setAds(setup);
        game->start(*engine);
        // At most 600 frames, ten seconds of game time, so a start that hangs fails the assertion
        // below instead of looping for ever.
        for (int i = 0; i < 600 && !game->interactive(*engine); ++i) engine->frame(1.0 / 60, false);
        ASSERT_TRUE(game->interactive(*engine));
        const std::string ad = "showFullAdsNormal";
        EXPECT_EQ(host.count(ad), 1) << "at start";
        ASSERT_NE(game->videoLoader(), nullptr);
        for (int i = 0; i < 120; ++i) engine->frame(1.0 / 60, false);
        EXPECT_TRUE(game->videoLoader()->rewardBasedVideoAd().isLoaded()) << "the first video loaded";

        // Grants the whole amount the first level needs in one go, which lifts the player from
        // level 1 to 2.
        Manager::instance->TangKinhNghiem(store.getInt(keys::kinhnghiemmax()));
        EXPECT_EQ(store.getInt(keys::level()), 2);
        EXPECT_TRUE(engine->scene().find("DialogLenLV")->activeInHierarchy()) << "the level-up goes on";
        EXPECT_EQ(host.count(ad), 2) << "at the level-up";

        // Two steps as for a player: the first call brings up the question, the second confirms
        // it.
        btnSetting::instance->modialogThoat();
        btnSetting::instance->thoat();
        EXPECT_EQ(host.count(ad), 3) << "at the quit";
        for (int i = 0; i < 100 && !engine->quitRequested(); ++i) engine->frame(1.0 / 60, false);
        EXPECT_TRUE(engine->quitRequested()) << "the quit goes on";
        EXPECT_EQ(host.calls().size(), 3u) << "nothing else was asked of the host";
        // The engine goes first and the game after it; the hosts, store and device were declared
        // earlier and outlive both.
        engine.reset();
        game.reset();
    }
}

} // namespace
