// The host bridge on Android: methods of SDL's activity, called through JNI.
#pragma once

#ifdef __ANDROID__

#include "platform/ads/HostBridge.h"

namespace farm {

// Calls the named public method of the activity SDL runs in, with no arguments: `call` one of
// signature ()V, `callText` ()Ljava/lang/String;, `callBool` ()Z. A method the activity does not
// have, or a Java exception it throws, is cleared at once and reads as nothing (an empty text,
// false), so the game's thread never carries a pending exception on. Calls come from the game's
// main loop; a host method that touches Android's views posts itself to the UI thread
// (runOnUiThread), which is the host's business.
class AndroidHostBridge : public ads::HostBridge {
public:
    void call(const std::string& method) override;
    std::string callText(const std::string& method) override;
    bool callBool(const std::string& method) override;
};

} // namespace farm

#endif
