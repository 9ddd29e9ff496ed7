#include "platform/ads/StandInPolicy.h"

#include <cstdlib>
#include <sstream>

namespace farm::ads {

namespace {

// Takes the whole string or nothing: the end pointer must reach the last character, so "2s" fails.
// Written as !(v >= 0), the test also turns away NaN. On failure `out` is untouched.
bool seconds(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !(v >= 0) || v > 3600) return false;
    out = v;
    return true;
}

// Shares the 0 to 3600 range of seconds, which keeps the cast to int in range. "2.0" passes as 2,
// "2.5" fails.
bool count(const std::string& s, int& out) {
    double v = 0;
    if (!seconds(s, v) || v != static_cast<int>(v)) return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

const char* policyUsage() {
    return "fill [SECONDS] | no-fill [SECONDS] | fail-first N | never | offline | "
           "order rewarded-closed|closed-rewarded|rewarded-twice | length SECONDS | worker on|off";
}

std::string applyPolicyWords(StandInPolicy& policy, const std::vector<std::string>& w) {
    StandInPolicy p = policy;
    const std::string bad = std::string("the video stand-in takes ") + policyUsage();
    if (w.empty()) return bad;
    const std::string& what = w[0];
    const std::size_t args = w.size() - 1;
    if (what == "fill" || what == "no-fill") {
        p.fill = what == "fill" ? FillPolicy::Fill : FillPolicy::NoFill;
        // Without SECONDS the delay chosen earlier stays in force.
        if (args > 1 || (args == 1 && !seconds(w[1], p.fillDelay))) return bad;
    } else if (what == "fail-first") {
        p.fill = FillPolicy::FailFirst;
        if (args != 1 || !count(w[1], p.failFirst)) return bad;
    } else if (what == "never" || what == "offline") {
        if (args != 0) return bad;
        p.fill = what == "never" ? FillPolicy::NeverAnswer : FillPolicy::Offline;
    } else if (what == "order") {
        if (args != 1) return bad;
        if (w[1] == "rewarded-closed")
            p.order = ReportOrder::RewardedThenClosed;
        else if (w[1] == "closed-rewarded")
            p.order = ReportOrder::ClosedThenRewarded;
        else if (w[1] == "rewarded-twice")
            p.order = ReportOrder::RewardedTwice;
        else
            return bad;
    } else if (what == "length") {
        // seconds lets 0 through, so the length needs its own test for more than 0.
        if (args != 1 || !seconds(w[1], p.videoSeconds) || p.videoSeconds <= 0) return bad;
    } else if (what == "worker") {
        if (args != 1 || (w[1] != "on" && w[1] != "off")) return bad;
        p.workerThread = w[1] == "on";
    } else {
        return bad;
    }
    policy = p;
    return {};
}

std::string applyPolicyText(StandInPolicy& policy, const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    // "fail-first:2" gives two words. An empty text gives none and so earns the usage message.
    for (std::string part; std::getline(in, part, ':');) words.push_back(part);
    return applyPolicyWords(policy, words);
}

StandInNetwork::StandInNetwork(StandInPolicy policy) {
    setPolicy(policy);
}

void StandInNetwork::setPolicy(const StandInPolicy& policy) {
    policy_ = policy;
    // Setting a policy restarts the countdown, even if it equals the old one: with failFirst 2 the
    // next two loads fail and the third fills.
    failuresLeft_ = policy.fill == FillPolicy::FailFirst ? policy.failFirst : 0;
}

StandInNetwork::Answer StandInNetwork::answerLoad() {
    switch (policy_.fill) {
        case FillPolicy::Fill:
            return Answer::Fill;
        case FillPolicy::NoFill:
            return Answer::Fail;
        case FillPolicy::FailFirst:
            if (failuresLeft_ > 0) {
                --failuresLeft_;
                return Answer::Fail;
            }
            return Answer::Fill;
        case FillPolicy::NeverAnswer:
            return Answer::Never;
        case FillPolicy::Offline:
            return Answer::FailAtOnce;
    }
    return Answer::Never;
}

} // namespace farm::ads
