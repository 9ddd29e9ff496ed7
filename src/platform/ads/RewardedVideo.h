// The rewarded-video advertising SDK as the game sees it: load, is-loaded, show, and four reports.
#pragma once

#include "platform/ads/ReportQueue.h"

#include <functional>
#include <memory>
#include <string>

namespace farm {
class Engine;
}

namespace farm::ads {

// One rewarded-video handle. `load` asks for a video for an ad unit id; the SDK answers with
// Loaded or FailedToLoad; `show` plays a loaded video (a shown video is used up: a new one must be
// loaded); while it plays the SDK reports Rewarded when the viewer has earned the reward and
// Closed when the video goes, in an order that differs between SDKs.
//
// Implementations post their reports into `reports()` from whatever thread they are on. The
// handle hands them to `onReport` on the main loop, at the start of the frame after they
// arrived, in arrival order: it registers with the engine for that when it is made. `onReport`
// is one handler for the handle's whole life, so a report can never reach two sets of handlers.
class RewardedVideo {
public:
    explicit RewardedVideo(Engine& engine);
    virtual ~RewardedVideo();
    RewardedVideo(const RewardedVideo&) = delete;
    RewardedVideo& operator=(const RewardedVideo&) = delete;

    virtual void load(const std::string& adUnitId) = 0;
    virtual bool isLoaded() const = 0;
    // Plays the loaded video; without one it does nothing.
    virtual void show() = 0;

    std::function<void(VideoReport)> onReport;
    ReportQueue& reports() { return reports_; }
    // Hands out every queued report (the engine does this at the start of each frame).
    void deliverReports();

protected:
    // Runs at the start of every frame after the reports were handed out, with the frame's game
    // time step: what an implementation posts here is handed out at the next frame.
    virtual void frameStarted(float dt) { (void)dt; }
    Engine& engine() const { return engine_; }

private:
    Engine& engine_;
    ReportQueue reports_;
    std::shared_ptr<std::function<void()>> hook_;
};

} // namespace farm::ads
