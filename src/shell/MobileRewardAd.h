// The video loader: keeps a rewarded video loading, shows it, and pays its reward exactly once.
#pragma once

#include "platform/ads/RewardedVideo.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace farm {

class Engine;

// An app-level service, not a component: FarmGame makes it when the game starts and it lives for
// the whole run, across the loading screen's hand-over and every farm scene built on the engine,
// as the video SDK it drives does. The first one made is `instance`; one made while another lives
// stays idle (it never loads), so there is one loader however often a game is set up.
//
// When it starts it asks the host for a full-screen advert and requests the first video. The
// video panel (DialogXemVideo) asks it to show a video for a reward; each shown video gets one
// token, and its reward is paid once, whatever the SDK's order of reports: a close before the
// reward, a reward reported twice. A reward report that arrives while no video panel exists (a
// scene being rebuilt) is held in the saved key "thuongvideo" and credited as soon as the panel
// and the manager are there, so neither a rebuild nor a kill loses it. After every close the
// next video is requested; a failed load is asked again by the next press that finds no video
// loaded and none loading.
class MobileRewardAd {
public:
    static MobileRewardAd* instance;

    MobileRewardAd(Engine& engine, std::unique_ptr<ads::RewardedVideo> video, std::string adUnitId);
    ~MobileRewardAd();
    MobileRewardAd(const MobileRewardAd&) = delete;
    MobileRewardAd& operator=(const MobileRewardAd&) = delete;

    // The ad unit id of the rewarded video: a setting (farm --ad-unit-id); empty fails every load.
    std::string IdRewardedVideoAndroid;
    ads::RewardedVideo& rewardBasedVideoAd() const { return *video_; }

    // The full-screen advert, then the first request. Runs once.
    void start();
    void RequestRewardedVideo();

    // The video panel's press for reward `idVP`: shows the loaded video and returns true; without
    // one returns false (the panel says so) and, when no load is pending, asks for one again.
    bool showVideo(int idVP);
    bool loadPending() const { return loadPending_; }
    // A shown video has not been closed yet.
    bool showing() const { return showing_; }

    // The SDK's reports, on the main loop.
    void OnAdLoaded();
    void OnAdFailedToLoad();
    void OnAdClose();
    void OnAdRewarded();

private:
    void onReport(ads::VideoReport r);
    // Pays `reward` through the video panel, or holds it until a panel exists.
    void pay(int reward);
    // Credits a held reward once the panel and a started manager exist.
    void creditHeld();

    struct Token {
        int reward;
        bool paid = false;
    };

    Engine& engine_;
    std::unique_ptr<ads::RewardedVideo> video_;
    bool active_ = false;
    bool started_ = false;
    bool loadPending_ = false;
    bool showing_ = false;
    // The video shown last; it stays after its close, so a reward reported after the close pays.
    std::optional<Token> shown_;
    std::shared_ptr<std::function<void()>> hook_;
};

} // namespace farm
