// The host application's services, asked for by method name: full-screen adverts, sharing, rating.
#pragma once

#include <string>

namespace farm {

namespace ads {
class HostBridge;
}

// Static operations only. Each asks the host's current activity (through the host bridge the app
// sets) for one method with no arguments and relies on no result: without a bridge, with a
// missing method or when the host fails (throws), the call does nothing and the game goes on, so
// no call site needs to guard it. The game itself asks only for ShowFullNormal: at every level-up,
// when the quit is confirmed and when the video loader starts. The others are for controls.
class MyAdvertisement {
public:
    // The host every operation goes to, or none; the app sets it once and clears it when it goes.
    static void setHost(ads::HostBridge* host);
    static ads::HostBridge* host();

    static void ShareFace();
    static void RateGoogle();
    static void ShowFullWhenExit();
    static void ShowFullNormal();
    static void ShowQuangCao();
    static std::string GetNameEmail();
    static bool CheckConnection();
    static bool isAd();
    static void HideBanner();
    static void ShowBanner();
    // Only on Android; elsewhere nothing.
    static void ExitGame();
    static void ShowRewardedVideo();
};

} // namespace farm
