// The farm as the app runs it: the loading screen, then the farm screen.
#pragma once

#include "game/FarmScreen.h"
#include "platform/ads/HostBridge.h"
#include "platform/ads/RewardedVideo.h"
#include "platform/ads/StandInPolicy.h"
#include "platform/engine/Game.h"

#include <functional>
#include <memory>
#include <string>

namespace farm {

// Loads the content once (a broken file stops the start with its error); every start shows the
// loading screen, which hands over to the farm screen with the application shell.
class MobileRewardAd;

// The advertising a game runs with. By default: the offline stand-in of the video SDK on its own
// network, and a host that records what it is asked (there is no host application on the desktop).
struct GameAds {
    // The ad unit id of the rewarded video, a setting (farm --ad-unit-id).
    std::string adUnitId = "stand-in-rewarded-video";
    // The stand-in's network; shared with whoever chooses its policy (the scenario runner).
    std::shared_ptr<ads::StandInNetwork> network;
    // The host application; none: the game's own RecordingHostBridge.
    ads::HostBridge* host = nullptr;
    // A real SDK's handle; none: the stand-in on `network`.
    std::function<std::unique_ptr<ads::RewardedVideo>(Engine&)> makeVideo;
};

class FarmGame : public Game {
public:
    explicit FarmGame(const std::string& contentDir);
    // On content already loaded (and checked: the app builds no farm on content with problems).
    FarmGame(Catalogues catalogues, NoticeTexts notices, FarmLayout layout);
    ~FarmGame() override;
    // Before start: the advertising to run with.
    void setAds(GameAds ads) { ads_ = std::move(ads); }
    // Before start: whether the loading screen has the farm's first pictures made while its bar
    // runs (FarmScreen::firstPictures; off by default). For runs that draw every frame, the window.
    void preparePicturesAhead(bool on) { preparePictures_ = on; }
    // The host of this game: the one given, or the game's own recorder.
    ads::HostBridge& host() { return ads_.host ? *ads_.host : recordingHost_; }
    // The video loader, an app-level service: made at start, it outlives every scene of the run.
    MobileRewardAd* videoLoader() const { return videoLoader_.get(); }
    void start(Engine& engine) override;
    bool interactive(Engine& engine) const override;
    std::string name() const override { return "farm"; }
    const std::vector<int>& shownNotices() const override { return screen_.shownNotices(); }

private:
    // Builds the farm screen (the loading screen's hand-over) and gives the back key its quit offer.
    void enterFarm(Engine& engine);
    FarmScreen screen_;
    GameAds ads_;
    ads::RecordingHostBridge recordingHost_;
    std::unique_ptr<MobileRewardAd> videoLoader_;
    bool preparePictures_ = false;
};

} // namespace farm
