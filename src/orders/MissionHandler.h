// A self-contained rotation of on-screen missions: a few shown at a time, checked, tinted,
// retired or recycled, and saved as two comma-separated name lists.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Types.h"

#include <string>
#include <vector>

namespace farm {

class Engine;

// The rotation's own namespace: its `Mission` is a component on a mission object, not the order
// record `farm::Mission` of the order catalogue.
namespace rotation {

// Asks one mission object whether its mission is done; a host puts an implementation on the
// mission's node beside its Mission.
class IMissionCheck : public Component {
public:
    virtual bool MissionStatus() const = 0;
};

// One mission of the rotation, on its own object under the canvas; the object's name is the
// mission's identity in the saved lists, so it is unique and holds no ",".
class Mission : public Component {
public:
    // A done mission returns to the pool instead of being retired.
    bool recurring = false;
    bool accomplished = false;
};

// On a host object whose child "MissionCanvas" holds the mission objects. The first handler of a
// scene registers as `missionHandler`; a later one destroys its own object and saves nothing.
// The pool is every mission under the canvas that was not retired; `maxActiveMissions` of it are
// shown at a time, drawn with the engine's seeded generator among those not yet shown, so a draw
// never repeats and never spins. CheckMissions asks each shown mission's IMissionCheck and tints
// its picture; CullAccomplished hides the done ones and retires them (or puts a recurring one back
// in the pool). "ActiveMissions" holds the shown missions not yet done and "Accomplished" the
// retired ones; both are saved after every change (so a killed game keeps them), and read at
// creation:
// a retired name stays retired across any number of restarts, and a saved name the canvas does
// not have is skipped. Missions with an empty, repeated or comma-holding name are left out.
class MissionHandler : public Component {
public:
    static MissionHandler* missionHandler;
    static constexpr const char* kCanvas = "MissionCanvas";

    explicit MissionHandler(Engine& engine);
    ~MissionHandler() override;

    // --- fields, in the game's order ---
    int maxActiveMissions = 3;
    bool saveActiveMissions = true;
    bool saveAccomplishedMissions = true;
    Color finished{0, 1, 0, 1};
    Color unfinished{0.5f, 0.5f, 0.5f, 1};
    std::vector<Ref<Mission>> allMissions;
    std::vector<Ref<Mission>> activeMissions;
    NodeRef missionCanvas;
    bool cleanUp = false;

    // --- public operations ---
    void CullAccomplished();
    void CheckMissions();
    void RandomizeMissions();
    void ResetMissions();
    void ShowMissions();
    void HideMissions();

    void SaveActiveMissions();
    void SaveAccomplishedMissions();

    // The names left out of the rotation at creation (empty, repeated or holding ",").
    const std::vector<std::string>& refusedNames() const { return refused_; }

    void awake() override;
    void onDestroy() override;

private:
    void collect();
    void TurnOffAll();
    void RemoveAccomplished();
    void ReactivateOld();
    bool isActive(const Mission& m) const;
    void removeFromPool(const std::string& name);
    Mission* inPool(const std::string& name) const;
    void tint(Mission& m, bool done);

    Engine& engine_;
    std::vector<std::string> refused_;
};

// The pieces of a saved list: "" is none; empty pieces (",,") are dropped.
std::vector<std::string> splitMissionNames(const std::string& saved);

} // namespace rotation
} // namespace farm
