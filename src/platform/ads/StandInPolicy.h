// How the offline stand-in of the rewarded-video SDK answers: its fill policy and report order.
#pragma once

#include <string>
#include <vector>

namespace farm::ads {

// What a load gets from the stand-in's pretend ad network.
enum class FillPolicy {
    Fill,        // a video, `fillDelay` seconds of game time after the load
    NoFill,      // FailedToLoad after `fillDelay` (the network had no advert)
    FailFirst,   // the next `failFirst` loads fail like NoFill, later ones fill
    NeverAnswer, // neither Loaded nor FailedToLoad, ever (a load that hangs)
    Offline,     // FailedToLoad at once (no network)
};

// The order of the reports when a watched video closes. A real SDK reports the reward while the
// video is still on screen, and the close when the viewer closes it; some report the close first
// and the reward after it, and a faulty one reports the reward twice.
enum class ReportOrder {
    RewardedThenClosed, // Rewarded when the countdown ends, Closed when the viewer closes
    ClosedThenRewarded, // both when the viewer closes: Closed, then Rewarded
    RewardedTwice,      // Rewarded twice when the countdown ends, Closed when the viewer closes
};

struct StandInPolicy {
    FillPolicy fill = FillPolicy::Fill;
    double fillDelay = 1.0;
    int failFirst = 0;
    ReportOrder order = ReportOrder::RewardedThenClosed;
    // How long a video plays, in seconds of game time, before its reward is earned.
    double videoSeconds = 5.0;
    // Reports are posted from a worker thread, as SDKs do; they reach the game at the first frame
    // after the worker posted them, so only runs that do not count frames use this.
    bool workerThread = false;
};

// Applies one setting written as words: "fill [SECONDS]", "no-fill [SECONDS]", "fail-first N",
// "never", "offline" (the fill policy), "order rewarded-closed|closed-rewarded|rewarded-twice",
// "length SECONDS" (the video), "worker on|off". Returns an explanation when the words are not
// one of these, leaving `policy` as it was.
std::string applyPolicyWords(StandInPolicy& policy, const std::vector<std::string>& words);
// The same for one command-line word, with ':' between the words ("fail-first:2").
std::string applyPolicyText(StandInPolicy& policy, const std::string& text);
// What applyPolicyWords accepts, for usage lines.
const char* policyUsage();

// The stand-in's pretend ad network and its counts. It outlives the games played on it (a
// scenario's restarts keep it, as they keep the device clock), so a policy chosen once holds for
// every later load, and "fail-first N" counts loads from the moment it was chosen.
class StandInNetwork {
public:
    explicit StandInNetwork(StandInPolicy policy = {});

    const StandInPolicy& policy() const { return policy_; }
    void setPolicy(const StandInPolicy& policy);

    enum class Answer { Fill, Fail, FailAtOnce, Never };
    // The answer to one load with a non-empty ad unit id; FailFirst counts down here.
    Answer answerLoad();

    // Counts for tests, over every game played on this network.
    struct Counts {
        int loads = 0;     // load calls, an empty ad unit id included
        int fills = 0;     // Loaded reports
        int failures = 0;  // FailedToLoad reports
        int shows = 0;     // videos shown
        int skips = 0;     // videos closed before their reward was earned
        int completed = 0; // videos watched to the end
    };
    Counts counts;

private:
    StandInPolicy policy_;
    int failuresLeft_ = 0;
};

} // namespace farm::ads
