/*
 * Registers a frame-start hook that delivers queued reports, then advances the implementation by
 * the frame's time step.
 */
#include "platform/ads/RewardedVideo.h"

#include "platform/engine/Engine.h"

namespace farm::ads {

RewardedVideo::RewardedVideo(Engine& engine) : engine_(engine) {
    hook_ = std::make_shared<std::function<void()>>([this] {
        deliverReports();
        frameStarted(engine_.clock().deltaTime());
    });
    engine.atFrameStart(hook_);
}

RewardedVideo::~RewardedVideo() = default;

void RewardedVideo::deliverReports() {
    // The queue is emptied first, so a report posted by a handler waits for the next delivery.
    // Without a handler, reports are dropped.
    for (VideoReport r : reports_.takeAll())
        if (onReport) onReport(r);
}

} // namespace farm::ads
