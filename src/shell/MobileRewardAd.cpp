/*
 * Loads a rewarded video, shows it for a chosen gift and turns its reward report into a payment.
 * showVideo notes the gift, and pay later writes it to the store before creditHeld hands it to
 * DialogXemVideo. If the panel or a started Manager is not there, the saved key waits and the
 * frame-start hook tries again.
 */
#include "shell/MobileRewardAd.h"

#include "core/Keys.h"
#include "core/Manager.h"
#include "platform/engine/Engine.h"
#include "shell/DialogXemVideo.h"
#include "shell/MyAdvertisement.h"

namespace farm {

MobileRewardAd* MobileRewardAd::instance = nullptr;

MobileRewardAd::MobileRewardAd(Engine& engine, std::unique_ptr<ads::RewardedVideo> video,
                               std::string adUnitId)
    : IdRewardedVideoAndroid(std::move(adUnitId)), engine_(engine), video_(std::move(video)) {
    // A second instance, or one without a video, leaves before active_ is set, the flag that
    // start, RequestRewardedVideo and showVideo check first.
    if (instance || !video_) return;
    instance = this;
    active_ = true;
    // One handler for the loader's whole life: no report can reach two sets of handlers.
    video_->onReport = [this](ads::VideoReport r) { onReport(r); };
    hook_ = std::make_shared<std::function<void()>>([this] { creditHeld(); });
    engine.atFrameStart(hook_);
}

MobileRewardAd::~MobileRewardAd() {
    if (instance == this) instance = nullptr;
    if (video_) video_->onReport = nullptr;
}

void MobileRewardAd::start() {
    if (!active_ || started_) return;
    started_ = true;
    MyAdvertisement::ShowFullNormal();
    RequestRewardedVideo();
}

void MobileRewardAd::RequestRewardedVideo() {
    if (!active_) return;
    // Set before load in case that reports at once; set afterwards, it would stay true and
    // showVideo would not ask again.
    loadPending_ = true;
    video_->load(IdRewardedVideoAndroid);
}

bool MobileRewardAd::showVideo(int idVP) {
    if (!active_) return false;
    if (showing_) return true; // a second press under the video: it is already on its way
    if (!video_->isLoaded()) {
        if (!loadPending_) RequestRewardedVideo();
        return false;
    }
    // Kept after the video closes, so a reward reported after Closed is still paid; its paid flag
    // lets only the first such report through.
    shown_ = Token{idVP};
    showing_ = true;
    video_->show();
    return true;
}

void MobileRewardAd::onReport(ads::VideoReport r) {
    switch (r) {
        case ads::VideoReport::Loaded:
            return OnAdLoaded();
        case ads::VideoReport::FailedToLoad:
            return OnAdFailedToLoad();
        case ads::VideoReport::Closed:
            return OnAdClose();
        case ads::VideoReport::Rewarded:
            return OnAdRewarded();
    }
}

void MobileRewardAd::OnAdLoaded() {
    loadPending_ = false;
}

void MobileRewardAd::OnAdFailedToLoad() {
    loadPending_ = false;
}

void MobileRewardAd::OnAdClose() {
    if (!showing_) return;
    showing_ = false;
    RequestRewardedVideo();
}

void MobileRewardAd::OnAdRewarded() {
    if (!shown_ || shown_->paid) return;
    shown_->paid = true;
    pay(shown_->reward);
}

void MobileRewardAd::pay(int reward) {
    engine_.store().setInt(keys::thuongvideo(), reward);
    creditHeld();
}

void MobileRewardAd::creditHeld() {
    PrefStore& store = engine_.store();
    // Presence is tested, not the value, because 0 is a valid gift.
    if (!store.has(keys::thuongvideo())) return;
    DialogXemVideo* panel = DialogXemVideo::instance;
    Manager* manager = Manager::instance;
    if (!panel || !manager || !manager->started()) return;
    // Taken off before it is paid, in the same frame: one commit holds both or neither.
    const int reward = store.getInt(keys::thuongvideo());
    store.remove(keys::thuongvideo());
    // btnXem may have changed idVP since, or the game may have restarted with it at 0.
    panel->idVP = reward;
    panel->PhanThuong();
}

} // namespace farm
