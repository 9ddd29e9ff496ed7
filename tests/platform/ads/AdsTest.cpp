// The rewarded video's report queue and the offline stand-in: fill policies and report orders in
// game time, the overlay and its close button, and reports posted from a worker thread.
#include "platform/ads/OfflineRewardedVideo.h"
#include "platform/ads/ReportQueue.h"
#include "platform/ads/StandInPolicy.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/DeviceClock.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <thread>
#include <vector>

using namespace farm;
using namespace farm::ads;

namespace {

using R = VideoReport;

struct StandIn : ::testing::Test {
    static void SetUpTestSuite() {
        PictureLibrary::instance().setArtDirectory(std::string(FARM_CONTENT_DIR) + "/art");
    }
    MemoryStore store;
    FakeDeviceClock device{{}, "en"};
    Engine engine{store, device};
    std::shared_ptr<StandInNetwork> network = std::make_shared<StandInNetwork>();
    std::unique_ptr<OfflineRewardedVideo> video;
    std::vector<R> heard;
    std::vector<std::thread::id> heardOn;

    void make(const std::vector<std::vector<std::string>>& settings) {
        StandInPolicy p;
        for (const auto& words : settings) ASSERT_EQ(applyPolicyWords(p, words), "");
        network->setPolicy(p);
        video = std::make_unique<OfflineRewardedVideo>(engine, network);
        video->onReport = [this](R r) {
            heard.push_back(r);
            heardOn.push_back(std::this_thread::get_id());
        };
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60, false);
    }
    // Loads and waits for a video (fill after 1 s: posted at frame 60, handed out at frame 61).
    void loadOne() {
        video->load("unit");
        frames(61);
        ASSERT_TRUE(video->isLoaded());
        heard.clear();
    }
    void tapClose() {
        Node* close = engine.scene().findPath(std::string(OfflineRewardedVideo::kOverlayName) + "/btnClose");
        ASSERT_NE(close, nullptr);
        RectF r = close->get<UiRect>()->screenRect(nullptr);
        for (auto type :
             {InputEvent::Type::PointerMove, InputEvent::Type::PointerDown, InputEvent::Type::PointerUp}) {
            InputEvent e;
            e.type = type;
            e.position = {r.x + r.w / 2, r.y + r.h / 2};
            engine.post(e);
        }
        frames(1);
    }
};

// Each policy answers a load after its delay in game time, and the answer reaches the game at the
// start of the next frame, never earlier.
TEST_F(StandIn, EachFillPolicyAnswersALoadInGameTime) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> setting;
        std::string adUnitId;
        int silentFrames; // frames after the load with nothing heard
        std::vector<R> then;
        bool loaded;
    };
    const std::vector<Case> cases = {
        {"fill after 1 s", {{"fill", "1"}}, "unit", 60, {R::Loaded}, true},
        {"no fill after 0.5 s", {{"no-fill", "0.5"}}, "unit", 30, {R::FailedToLoad}, false},
        {"offline fails at once", {{"offline"}}, "unit", 0, {R::FailedToLoad}, false},
        {"an empty ad unit id fails at once", {{"fill", "1"}}, "", 0, {R::FailedToLoad}, false},
        {"never answers", {{"never"}}, "unit", 6000, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        make(c.setting);
        video->load(c.adUnitId);
        frames(c.silentFrames);
        EXPECT_TRUE(heard.empty());
        frames(1);
        EXPECT_EQ(heard, c.then);
        EXPECT_EQ(video->isLoaded(), c.loaded);
        frames(600);
        EXPECT_EQ(heard, c.then) << "one answer per load";
    }
}

TEST_F(StandIn, FailFirstCountsLoadsFromTheMomentItIsChosen) {
    make({{"fill", "0"}, {"fail-first", "2"}});
    std::vector<R> answers;
    for (int i = 0; i < 3; ++i) {
        heard.clear();
        video->load("unit");
        frames(2);
        ASSERT_EQ(heard.size(), 1u);
        answers.push_back(heard[0]);
    }
    EXPECT_EQ(answers, (std::vector<R>{R::FailedToLoad, R::FailedToLoad, R::Loaded}));
    EXPECT_EQ(network->counts.failures, 2);
    EXPECT_EQ(network->counts.fills, 1);
}

TEST_F(StandIn, PolicyWordsAreCheckedWhole) {
    StandInPolicy p;
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{{},
                                                                              {"fill", "soon"},
                                                                              {"fill", "-1"},
                                                                              {"fail-first"},
                                                                              {"fail-first", "1.5"},
                                                                              {"never", "1"},
                                                                              {"order", "sideways"},
                                                                              {"length", "0"},
                                                                              {"worker", "maybe"},
                                                                              {"sometimes"}}) {
        EXPECT_NE(applyPolicyWords(p, bad), "") << (bad.empty() ? "(nothing)" : bad[0]);
    }
    EXPECT_EQ(p.fill, FillPolicy::Fill) << "a refused setting changes nothing";
    EXPECT_EQ(applyPolicyText(p, "order:closed-rewarded"), "");
    EXPECT_EQ(p.order, ReportOrder::ClosedThenRewarded);
}

// A watched video reports in the policy's order; a skip reports only its close. The overlay is
// over every canvas from the first frame, and its close button works from the start.
TEST_F(StandIn, WatchedVideosReportInThePolicysOrderAndASkipOnlyCloses) {
    struct Case {
        const char* order;
        double closeAfter; // seconds of the video watched before the close button
        std::vector<R> atTheEnd, atTheClose;
    };
    const std::vector<Case> cases = {
        {"rewarded-closed", 6, {R::Rewarded}, {R::Closed}},
        {"closed-rewarded", 6, {}, {R::Closed, R::Rewarded}},
        {"rewarded-twice", 6, {R::Rewarded, R::Rewarded}, {R::Closed}},
        {"rewarded-closed", 0.02, {}, {R::Closed}},
        {"closed-rewarded", 2, {}, {R::Closed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.order) + " closed after " + std::to_string(c.closeAfter) + " s");
        make({{"order", c.order}, {"length", "5"}});
        loadOne();
        video->show();
        EXPECT_FALSE(video->isLoaded()) << "a video is shown once";
        Node* overlay = engine.scene().find(OfflineRewardedVideo::kOverlayName);
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->get<Canvas>()->order, kVideoOverlayOrder);
        frames(static_cast<int>(c.closeAfter * 60));
        EXPECT_EQ(heard, c.atTheEnd);
        heard.clear();
        tapClose();
        frames(1);
        EXPECT_EQ(heard, c.atTheClose);
        EXPECT_EQ(engine.scene().find(OfflineRewardedVideo::kOverlayName), nullptr);
        EXPECT_FALSE(video->playing());
    }
    EXPECT_EQ(network->counts.shows, 5);
    EXPECT_EQ(network->counts.skips, 2);
    EXPECT_EQ(network->counts.completed, 3);
}

// The countdown reads whole seconds left and the bar fills with the video.
TEST_F(StandIn, TheOverlayCountsDown) {
    make({{"length", "5"}});
    loadOne();
    video->show();
    frames(1);
    auto text = [&](const char* path) {
        return engine.scene()
            .findPath(std::string(OfflineRewardedVideo::kOverlayName) + "/" + path)
            ->get<Label>()
            ->text;
    };
    EXPECT_EQ(text("Bar/Time"), "0:05");
    frames(119);
    EXPECT_EQ(text("Bar/Time"), "0:03");
    Image* fill =
        engine.scene().findPath(std::string(OfflineRewardedVideo::kOverlayName) + "/Bar/Fill")->get<Image>();
    EXPECT_NEAR(fill->fillAmount, 0.4f, 0.01f);
    const std::string watching = text("Caption");
    frames(181);
    EXPECT_EQ(text("Bar/Time"), "0:00");
    EXPECT_NE(text("Caption"), watching) << "the caption says the reward is earned";
}

// Reports posted from a worker thread reach the game on the main loop, in order. The test waits
// on the queue itself, with no time limit, before running the frame that hands them out.
TEST_F(StandIn, ReportsFromAWorkerThreadArriveOnTheMainLoopInOrder) {
    make({{"fill", "0"}, {"worker", "on"}, {"length", "1"}});
    const auto mainThread = std::this_thread::get_id();
    video->load("unit");
    frames(1); // the stand-in answers; its worker posts
    video->reports().waitUntilPosted(1);
    EXPECT_TRUE(heard.empty()) << "nothing is handed out between frames";
    frames(1);
    ASSERT_EQ(heard, std::vector<R>{R::Loaded});

    video->show();
    frames(60); // the reward is earned at the end of the second
    video->reports().waitUntilPosted(2);
    video->close();
    video->reports().waitUntilPosted(3);
    frames(1);
    EXPECT_EQ(heard, (std::vector<R>{R::Loaded, R::Rewarded, R::Closed}));
    for (auto id : heardOn) EXPECT_EQ(id, mainThread);
}

TEST(ReportQueue, ReportsFromManyThreadsAreAllHandedOutOnce) {
    ReportQueue q;
    constexpr int kThreads = 4, kEach = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&q] {
            for (int i = 0; i < kEach; ++i) q.post(i % 2 ? R::Closed : R::Loaded);
        });
    for (auto& t : threads) t.join();
    auto all = q.takeAll();
    EXPECT_EQ(all.size(), std::size_t{kThreads * kEach});
    EXPECT_EQ(std::count(all.begin(), all.end(), R::Loaded), kThreads * kEach / 2);
    EXPECT_EQ(q.size(), 0u);
    EXPECT_EQ(q.posted(), std::size_t{kThreads * kEach});
}

} // namespace
