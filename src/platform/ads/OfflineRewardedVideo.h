// The offline stand-in of the rewarded-video SDK: no network, deterministic in game time.
#pragma once

#include "platform/ads/RewardedVideo.h"
#include "platform/ads/StandInPolicy.h"
#include "platform/scene/Ref.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace farm::ads {

// The screen canvas order of the video overlay: over every canvas the game has.
inline constexpr int kVideoOverlayOrder = 1000;

// What desktop runs and scenarios use in place of an advertising SDK. A load is answered by the
// shared StandInNetwork's policy after its delay in game time (an empty ad unit id fails at once,
// so a missing setting shows); `show` plays the loaded video as a full-screen overlay above every
// canvas: a dark backdrop that takes every press, the "video" with a bilingual caption, a
// countdown bar and a close button that works from the start. Closing before the countdown ends
// is a skip (Closed only); at the end the reward is earned and the reports follow the policy's
// order. Everything is counted on the network for tests. With the policy's worker option the
// reports are posted from a worker thread, as an SDK's are.
//
//   "VideoOverlay"      screen canvas, order kVideoOverlayOrder
//     0 "Backdrop"      dark, full screen, catches presses
//     1 "Video"         the picture that plays; 0 "Sun" moves across it, 1 "Badge" (0 "Text")
//     2 "Caption"       what to do: watch to the end, or close now the reward is earned
//     3 "Bar"           the countdown: 0 "Fill", 1 "Time" ("0:05")
//     4 "btnClose"
class OfflineRewardedVideo : public RewardedVideo {
public:
    OfflineRewardedVideo(Engine& engine, std::shared_ptr<StandInNetwork> network);
    ~OfflineRewardedVideo() override;

    void load(const std::string& adUnitId) override;
    bool isLoaded() const override { return loaded_; }
    void show() override;

    // A video is on screen (from show until it is closed).
    bool playing() const { return playing_; }
    // A load waits for its answer.
    bool loading() const { return pending_.has_value(); }
    // The viewer closes the video (its close button).
    void close();
    StandInNetwork& network() const { return *network_; }

    static constexpr const char* kOverlayName = "VideoOverlay";

protected:
    void frameStarted(float dt) override;

private:
    struct PendingLoad {
        StandInNetwork::Answer answer;
        double left; // seconds of game time; Never waits for ever
    };
    void emit(VideoReport r);
    void buildOverlay();
    void refreshOverlay();
    void removeOverlay();
    void workerLoop();

    std::shared_ptr<StandInNetwork> network_;
    std::optional<PendingLoad> pending_;
    bool loaded_ = false;
    bool playing_ = false;
    bool earned_ = false;
    double played_ = 0;
    NodeRef overlay_;
    // Outlives no callback: the overlay's button holds it weakly.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    // The worker that posts reports when the policy asks for one; started on first use.
    std::thread worker_;
    std::mutex workMutex_;
    std::condition_variable workReady_;
    std::deque<VideoReport> work_;
    bool stopWorker_ = false;
};

} // namespace farm::ads
