/*
 * Stands in for a host by logging each method name and returning an empty or false result; the log
 * keeps growing until it is cleared.
 */
#include "platform/ads/HostBridge.h"

#include <algorithm>

namespace farm::ads {

void RecordingHostBridge::call(const std::string& method) {
    calls_.push_back(method);
}

std::string RecordingHostBridge::callText(const std::string& method) {
    calls_.push_back(method);
    return {};
}

bool RecordingHostBridge::callBool(const std::string& method) {
    calls_.push_back(method);
    return false;
}

int RecordingHostBridge::count(const std::string& method) const {
    // Counts exact, case-sensitive matches.
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), method));
}

} // namespace farm::ads
