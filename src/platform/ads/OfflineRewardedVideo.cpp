/*
 * Plays the part of a rewarded-video SDK, driven by frame time. load stores a pending answer,
 * frameStarted counts it down and marks the video loaded, and show starts playback with an overlay
 * that frameStarted keeps up to date until close. Each outcome goes through emit, which counts it
 * and either posts it directly or hands it to a worker thread. The flags loaded_, playing_ and
 * earned_ decide which calls have an effect; the worker shares only the work queue and the stop
 * flag, both under workMutex_.
 */
#include "platform/ads/OfflineRewardedVideo.h"

#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Build.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace farm::ads {

namespace {

using ui::Anchor;

// Loads and videos end when their time is reached, to within a fraction of a frame, so that a
// sum of frame steps that falls a hair short does not cost a whole frame.
constexpr double kTimeSlack = 1e-4;
constexpr Vec2 kVideo = {800, 450};
constexpr Vec2 kBar = {640, 30};

// The SDK's own texts follow the device language, as the game's do.
bool vietnamese(Engine& engine) {
    // A search that may only start at position 0 is a prefix test: "vi" and "vi-VN" match, "en"
    // does not.
    return engine.device().language().rfind("vi", 0) == 0;
}

// "0:05": whole seconds left, rounded up, as minutes and seconds.
std::string timeLeft(double seconds) {
    // 4.2 seconds left give 5, shown as "0:05", and 65 give "1:05". Taking off the slack keeps
    // 5.00005 from rounding up to 6; the max keeps an overrun at "0:00".
    const int s = std::max(0, static_cast<int>(std::ceil(seconds - kTimeSlack)));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
    return buf;
}

} // namespace

// A null network is replaced by a private one, so network_ can be dereferenced everywhere else.
OfflineRewardedVideo::OfflineRewardedVideo(Engine& engine, std::shared_ptr<StandInNetwork> network)
    : RewardedVideo(engine), network_(network ? std::move(network) : std::make_shared<StandInNetwork>()) {}

OfflineRewardedVideo::~OfflineRewardedVideo() {
    *alive_ = false;
    removeOverlay();
    if (worker_.joinable()) {
        {
            // The flag is set under the lock so the worker cannot miss it between testing its
            // condition and going to sleep. The join comes before the queue, the mutex and the
            // base class's report queue are destroyed, as the worker uses all three.
            std::lock_guard lock(workMutex_);
            stopWorker_ = true;
        }
        workReady_.notify_all();
        worker_.join();
    }
}

void OfflineRewardedVideo::emit(VideoReport r) {
    // Counted here on the caller's thread, so the worker never touches the counters. A repeated
    // Loaded for a video already held counts as another fill.
    if (r == VideoReport::Loaded) ++network_->counts.fills;
    if (r == VideoReport::FailedToLoad) ++network_->counts.failures;
    if (!network_->policy().workerThread) {
        reports().post(r);
        return;
    }
    {
        std::lock_guard lock(workMutex_);
        work_.push_back(r);
        if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
    }
    workReady_.notify_all();
}

void OfflineRewardedVideo::workerLoop() {
    std::unique_lock lock(workMutex_);
    for (;;) {
        workReady_.wait(lock, [this] { return stopWorker_ || !work_.empty(); });
        // What was handed over is posted even when stopping, so nothing the stand-in said is lost.
        while (!work_.empty()) {
            const VideoReport r = work_.front();
            work_.pop_front();
            // The lock is released while posting, so emit can add work meanwhile; the inner loop
            // then picks that up before the stop flag is looked at.
            lock.unlock();
            reports().post(r);
            lock.lock();
        }
        if (stopWorker_) return;
    }
}

void OfflineRewardedVideo::load(const std::string& adUnitId) {
    // Counts every request, including those ignored or answered at once below. A request made
    // while another is pending gets no report of its own.
    ++network_->counts.loads;
    // One load at a time, as SDKs have it; a video already loaded stays loaded.
    if (pending_) return;
    if (loaded_) {
        emit(VideoReport::Loaded);
        return;
    }
    if (adUnitId.empty()) {
        emit(VideoReport::FailedToLoad);
        return;
    }
    const StandInNetwork::Answer a = network_->answerLoad();
    if (a == StandInNetwork::Answer::FailAtOnce) {
        emit(VideoReport::FailedToLoad);
        return;
    }
    // Nothing is reported yet: frameStarted counts the delay down and emits the answer.
    pending_ = PendingLoad{a, network_->policy().fillDelay};
}

void OfflineRewardedVideo::show() {
    if (!loaded_ || playing_) return;
    loaded_ = false; // a video is shown once
    playing_ = true;
    earned_ = false;
    played_ = 0;
    ++network_->counts.shows;
    buildOverlay();
}

void OfflineRewardedVideo::close() {
    if (!playing_) return;
    playing_ = false;
    removeOverlay();
    // An unearned close is a skip and reports only Closed, whatever order the policy asks for.
    if (!earned_) {
        ++network_->counts.skips;
        emit(VideoReport::Closed);
        return;
    }
    emit(VideoReport::Closed);
    // In the other orders Rewarded was already emitted by frameStarted when the countdown ended.
    if (network_->policy().order == ReportOrder::ClosedThenRewarded) emit(VideoReport::Rewarded);
}

void OfflineRewardedVideo::frameStarted(float dt) {
    // A Never answer is not counted down, so pending_ stays set and later loads are ignored.
    if (pending_ && pending_->answer != StandInNetwork::Answer::Never) {
        pending_->left -= dt;
        if (pending_->left <= kTimeSlack) {
            const bool fill = pending_->answer == StandInNetwork::Answer::Fill;
            pending_.reset();
            loaded_ = fill;
            emit(fill ? VideoReport::Loaded : VideoReport::FailedToLoad);
        }
    }
    if (!playing_) return;
    played_ += dt;
    // earned_ makes this happen once per showing. The video stays on screen afterwards until close
    // is called, while played_ keeps growing.
    if (!earned_ && played_ >= network_->policy().videoSeconds - kTimeSlack) {
        earned_ = true;
        ++network_->counts.completed;
        const ReportOrder order = network_->policy().order;
        if (order != ReportOrder::ClosedThenRewarded) emit(VideoReport::Rewarded);
        if (order == ReportOrder::RewardedTwice) emit(VideoReport::Rewarded);
    }
    // A scene built anew while the video plays (the loading screen handing over) gets the overlay
    // again: the video belongs to the device, not to a scene.
    if (!overlay_.get()) buildOverlay();
    refreshOverlay();
}

void OfflineRewardedVideo::buildOverlay() {
    removeOverlay();
    Scene& scene = engine().scene();
    Node& root = Canvas::createScreen(scene, kOverlayName, kVideoOverlayOrder);
    const bool vi = vietnamese(engine());

    Image& backdrop = ui::image(root, "Backdrop", "", {1280, 720});
    backdrop.color = Color::rgb(12, 16, 24, 245);
    ui::stretch(backdrop.node());

    Image& video = ui::image(root, "Video", "svg:video_stand_in", kVideo);
    ui::place(video.node(), Anchor::Top, {0, -56});
    Image& sun = ui::image(video.node(), "Sun", "svg:video_sun", {80, 80});
    sun.raycastTarget = false;
    ui::place(sun.node(), Anchor::TopLeft, {60, -40});
    Node& badge = ui::panel(video.node(), "Badge", {vi ? 176.f : 84.f, 42}, "svg:hud_pill");
    ui::place(badge, Anchor::TopRight, {-20, -18});
    Label& badgeText = ui::label(badge, "Text", vi ? "Quảng cáo" : "Ad", 22, Color::white());
    badgeText.bold = true;

    Label& caption = ui::label(root, "Caption", "", 30, Color::white(), HAlign::Center, {1000, 48});
    caption.bold = true;
    caption.minFontSize = 20;
    ui::place(caption.node(), Anchor::Bottom, {0, 112});

    Node& bar = ui::panel(root, "Bar", kBar, "svg:progress_bg");
    ui::place(bar, Anchor::Bottom, {-40, 52});
    Image& fill = ui::image(bar, "Fill", "svg:progress_fill", kBar);
    fill.fill = FillKind::Horizontal;
    fill.fillAmount = 0;
    fill.raycastTarget = false;
    Label& time = ui::label(bar, "Time", "", 26, Color::white(), HAlign::Left, {90, 40});
    time.bold = true;
    ui::place(time.node(), Anchor::Right, {100, 0});

    // The button belongs to the scene and may outlive this object, so its handler checks the
    // shared flag before it uses the captured pointer.
    std::weak_ptr<bool> alive = alive_;
    Button& close = ui::button(root, "btnClose", "svg:btn_close", {84, 84}, [this, alive] {
        if (auto a = alive.lock(); a && *a) this->close();
    });
    ui::place(close.node(), Anchor::TopRight, {-28, -28});
    overlay_ = root;
    // Fills in the caption, time and sun position at once, so the overlay is not blank until the
    // next frame.
    refreshOverlay();
}

// Finds the nodes by the names buildOverlay gave them; after a rename in one place only, that part
// silently stops updating.
void OfflineRewardedVideo::refreshOverlay() {
    Node* root = overlay_.get();
    if (!root) return;
    const double length = network_->policy().videoSeconds;
    const double done = std::clamp(played_ / length, 0.0, 1.0);
    const bool vi = vietnamese(engine());
    if (Node* c = root->findPath("Caption"))
        if (auto* l = c->get<Label>())
            l->text = earned_ ? (vi ? "Đã nhận quà! Đóng video để quay lại trò chơi"
                                    : "Reward earned! Close the video to return to the game")
                              : (vi ? "Xem hết video để nhận quà" : "Watch to the end to earn your gift");
    if (Node* f = root->findPath("Bar/Fill"))
        if (auto* img = f->get<Image>()) img->fillAmount = static_cast<float>(done);
    if (Node* t = root->findPath("Bar/Time"))
        if (auto* l = t->get<Label>()) l->text = timeLeft(length - played_);
    // The sun crosses the sky once, in an arc, while the video plays.
    if (Node* s = root->findPath("Video/Sun")) {
        const float t = static_cast<float>(done);
        // Halfway, t = 0.5 gives x = 300 and y = -100, the top of the arc; it starts at x = 40 and
        // ends at x = 560, both at y = -60.
        ui::place(*s, Anchor::TopLeft, {40 + t * 520, -60 - 40 * std::sin(t * 3.14159265f)});
    }
}

void OfflineRewardedVideo::removeOverlay() {
    if (Node* n = overlay_.get())
        if (!n->destroyed()) n->scene().destroy(*n);
    overlay_ = nullptr;
}

} // namespace farm::ads
