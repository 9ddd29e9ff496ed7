/*
 * Sends each static operation to one shared host pointer as a fixed method name, through three
 * small wrappers, one for each kind of result. When no host is set or the call throws, a wrapper
 * gives back nothing, empty text or false, so a caller cannot tell that from a real empty or false
 * answer. The host has to be set before a request can have an effect.
 */
#include "shell/MyAdvertisement.h"

#include "platform/ads/HostBridge.h"

namespace farm {

namespace {

// Not owned here: the wrappers test it only for null, so it must be cleared before the bridge is
// destroyed.
ads::HostBridge* theHost = nullptr;

void call(const char* method) {
    if (!theHost) return;
    try {
        theHost->call(method);
    } catch (...) {}
}

std::string callText(const char* method) {
    if (!theHost) return {};
    try {
        return theHost->callText(method);
    } catch (...) { return {}; }
}

bool callBool(const char* method) {
    if (!theHost) return false;
    try {
        return theHost->callBool(method);
    } catch (...) { return false; }
}

} // namespace

void MyAdvertisement::setHost(ads::HostBridge* host) {
    theHost = host;
}
ads::HostBridge* MyAdvertisement::host() {
    return theHost;
}

void MyAdvertisement::ShareFace() {
    call("shareFaceBook");
}
void MyAdvertisement::RateGoogle() {
    call("rateInGooglePlay");
}
void MyAdvertisement::ShowFullWhenExit() {
    call("showFullAdsWhenExit");
}
void MyAdvertisement::ShowFullNormal() {
    call("showFullAdsNormal");
}
void MyAdvertisement::ShowQuangCao() {
    call("showQuangCao");
}
std::string MyAdvertisement::GetNameEmail() {
    return callText("getNameEmail");
}
bool MyAdvertisement::CheckConnection() {
    return callBool("IsConnection");
}
bool MyAdvertisement::isAd() {
    return callBool("isAd");
}
void MyAdvertisement::HideBanner() {
    call("Hidde");
}
void MyAdvertisement::ShowBanner() {
    call("Show");
}
void MyAdvertisement::ExitGame() {
#ifdef __ANDROID__
    call("showDialogGame");
#endif
}
void MyAdvertisement::ShowRewardedVideo() {
    call("showRewardedVideo");
}

} // namespace farm
