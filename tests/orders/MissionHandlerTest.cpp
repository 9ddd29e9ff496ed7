// The mission rotation on a small canvas of its own: the draw, checks and culls, and the two saved
// name lists across restarts.
#include "orders/MissionHandler.h"

#include "core/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/DeviceClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace farm;
using namespace farm::rotation;

namespace {

// A mission whose state the test sets.
class Flag : public IMissionCheck {
public:
    // Set through finish(); the mission reports it by MissionStatus, so a test decides when a
    // mission counts as done.
    bool done = false;
    bool MissionStatus() const override { return done; }
};

// {"A"} is an ordinary mission that is retired once done; {"A", true} is a recurring one that goes
// back to the pool.
struct MissionSetup {
    std::string name;
    bool recurring = false;
};

class Rotation : public ::testing::Test {
protected:
    // The engine is built over the store and the clock, so both are declared before it and
    // destroyed after it.
    MemoryStore store;
    FakeDeviceClock device{{}, "en"};
    Engine engine{store, device, 7};
    // The missions the next start() puts on the canvas, in this order. A test fills it before
    // calling start(), and it stays as it is, so a restart meets the same canvas.
    std::vector<MissionSetup> setups;

    // A fresh scene with the host, its canvas and the missions, then the handler: a start.
    MissionHandler& start(int maxActive = 3) {
        // Replacing the scene ends the previous handler, which saves its lists as it goes. They
        // are therefore in the store before the new handler reads them.
        Scene& scene = engine.newScene();
        Node& host = scene.create("Missions");
        Node& canvas = scene.create(MissionHandler::kCanvas, &host);
        canvas.setActive(false);
        for (const MissionSetup& s : setups) {
            Node& n = scene.create(s.name, &canvas);
            // A check reads the Flag and tints the Sprite, so a mission node carries both beside
            // its Mission.
            n.add<Sprite>("svg:star_level");
            n.add<Mission>().recurring = s.recurring;
            n.add<Flag>();
        }
        // Added last because loading happens here: when add returns, the pool and the active list
        // are already filled from the canvas and the saved names. The limit set on the next line
        // therefore acts on later draws, not on the list just loaded.
        auto& h = host.add<MissionHandler>(engine);
        h.maxActiveMissions = maxActive;
        return h;
    }
    // Skips references whose mission is gone and keeps the handler's order, so the result can be
    // compared directly with an expected list.
    static std::vector<std::string> names(const std::vector<Ref<Mission>>& ms) {
        std::vector<std::string> out;
        for (const Ref<Mission>& m : ms)
            if (m.get()) out.push_back(m->node().name());
        return out;
    }
    // The name must belong to a mission in the current scene. A restart creates new Flags, so the
    // state set here lasts for one run only.
    void finish(const std::string& name) { engine.scene().find(name)->get<Flag>()->done = true; }
    std::string saved(const std::string& key) const { return store.getString(key); }
};

// Names are saved joined by commas, so a leading, trailing or doubled comma would otherwise read
// back as a mission without a name.
TEST(MissionNames, SplitDropsEmptyPieces) {
    EXPECT_EQ(splitMissionNames(""), std::vector<std::string>{});
    EXPECT_EQ(splitMissionNames("A"), std::vector<std::string>{"A"});
    EXPECT_EQ(splitMissionNames("A,B"), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(splitMissionNames(",A,,B,"), (std::vector<std::string>{"A", "B"}));
}

// What is saved after a first run in which some missions are done and culled, and that it stays
// so after one and after two further restarts with nothing done.
TEST_F(Rotation, SavedListsHoldAcrossOneAndTwoRestarts) {
    struct Case {
        const char* what;
        std::vector<MissionSetup> missions;
        std::vector<std::string> shown;    // made active before the first run (the saved list)
        std::vector<std::string> finished; // done in the first run
        std::string accomplished;          // "Accomplished" after each run
        std::string active;                // "ActiveMissions" after each run
        std::vector<std::string> pool;     // the pool at each later start
    };
    // In the first row A, B and C are shown and A gets done: A is saved as accomplished, B,C stay
    // active, and later starts find a pool of B, C and D, where D waits without being shown. The
    // second row finishes B before A yet expects "A,B", the order on the canvas. The recurring A
    // is never saved as accomplished, which is why it is back in the pool.
    const std::vector<Case> cases = {
        {"one retired", {{"A"}, {"B"}, {"C"}, {"D"}}, {"A", "B", "C"}, {"A"}, "A", "B,C", {"B", "C", "D"}},
        {"two retired, saved in canvas order",
         {{"A"}, {"B"}, {"C"}, {"D"}},
         {"B", "A", "C"},
         {"B", "A"},
         "A,B",
         "C",
         {"C", "D"}},
        {"a recurring one returns to the pool",
         {{"A", true}, {"B"}, {"C"}},
         {"A", "B"},
         {"A"},
         "",
         "B",
         {"A", "B", "C"}},
        {"nothing done", {{"A"}, {"B"}}, {"B"}, {}, "", "B", {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.removeAll();
        setups = c.missions;
        std::string shown;
        for (const std::string& n : c.shown) shown += (shown.empty() ? "" : ",") + n;
        // Must be stored before start(), since the handler reads its lists while it is being
        // added.
        store.setString(keys::ActiveMissions(), shown);
        // A pointer, because each start() makes a new handler and the previous one dies with its
        // scene.
        MissionHandler* h = &start();
        ASSERT_EQ(names(h->activeMissions), c.shown);
        for (const std::string& n : c.finished) finish(n);
        // The check comes first: it finds the missions that are done, and the cull then retires
        // them.
        h->CheckMissions();
        h->CullAccomplished();
        // Saved at once, not only when the handler goes.
        EXPECT_EQ(saved(keys::Accomplished()), c.accomplished);
        EXPECT_EQ(saved(keys::ActiveMissions()), c.active);
        // The first restart reads what the played run saved, the second what a merely restarted
        // handler saved back. All Flags are new and false here, so only the saved names can keep a
        // mission retired.
        for (int restart = 1; restart <= 2; ++restart) {
            SCOPED_TRACE("restart " + std::to_string(restart));
            h = &start();
            EXPECT_EQ(names(h->allMissions), c.pool);
            EXPECT_EQ(names(h->activeMissions), splitMissionNames(c.active));
            // Recurring missions are left out, because they are finished in the first run too but
            // come back.
            for (const std::string& n : c.finished)
                if (std::none_of(c.missions.begin(), c.missions.end(),
                                 [&](const MissionSetup& s) { return s.name == n && s.recurring; }))
                    EXPECT_FALSE(engine.scene().find(n)->activeSelf()) << n << " stays retired";
        }
        // This also keeps the rows apart: a handler still alive would save its lists during the
        // next row's start(), over the names just stored for that row.
        engine.newScene(); // the last run's save
        EXPECT_EQ(saved(keys::Accomplished()), c.accomplished);
        EXPECT_EQ(saved(keys::ActiveMissions()), c.active);
    }
}

// The canvas has no Z, so only A counts as accomplished. Of "B,Q,B,A,C", Q is unknown, the second
// B is a repeat and A is already accomplished, which leaves B and C. The skipped names also
// disappear from the store at the next save.
TEST_F(Rotation, SavedNamesTheCanvasLacksOrRepeatsAreSkipped) {
    setups = {{"A"}, {"B"}, {"C"}, {"D"}};
    store.setString(keys::Accomplished(), "Z,A");
    store.setString(keys::ActiveMissions(), "B,Q,B,A,C");
    MissionHandler& h = start();
    EXPECT_EQ(names(h.allMissions), (std::vector<std::string>{"B", "C", "D"}));
    EXPECT_EQ(names(h.activeMissions), (std::vector<std::string>{"B", "C"}));
    engine.newScene();
    EXPECT_EQ(saved(keys::Accomplished()), "A");
    EXPECT_EQ(saved(keys::ActiveMissions()), "B,C");
}

TEST_F(Rotation, DrawsDistinctMissionsAmongThoseNotShown) {
    struct Case {
        int pool;
        int maxActive;
        std::size_t shown;
    };
    // The number shown is the smaller of pool and limit: 2 missions with 3 places show 2, 6
    // missions with 3 places show 3.
    for (const Case& c : std::vector<Case>{{2, 3, 2}, {3, 3, 3}, {6, 3, 3}, {6, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.pool) + " missions, " + std::to_string(c.maxActive) + " at a time");
        store.removeAll();
        setups.clear();
        for (int i = 0; i < c.pool; ++i) setups.push_back({"M" + std::to_string(i)});
        MissionHandler& h = start(c.maxActive);
        h.RandomizeMissions();
        const std::vector<std::string> shown = names(h.activeMissions);
        EXPECT_EQ(shown.size(), c.shown);
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size()) << "no repeats";
        for (const std::string& n : shown) EXPECT_TRUE(engine.scene().find(n)->activeSelf());
        std::string joined;
        for (const std::string& n : shown) joined += (joined.empty() ? "" : ",") + n;
        EXPECT_EQ(saved(keys::ActiveMissions()), joined);
        // Retiring one and drawing again shows a mission that was not shown.
        if (c.pool > c.maxActive) {
            // Reached only when there are more missions than places, so another one can fill the
            // gap: the count stays the same while the retired name must not return.
            finish(shown.front());
            h.CheckMissions();
            h.CullAccomplished();
            h.RandomizeMissions();
            const std::vector<std::string> again = names(h.activeMissions);
            EXPECT_EQ(again.size(), c.shown);
            EXPECT_EQ(std::count(again.begin(), again.end(), shown.front()), 0);
        }
    }
}

// A done mission turns green and leaves the saved active list at the check, but it enters
// Accomplished only at the cull.
TEST_F(Rotation, ChecksTintShownMissionsAndResetForgetsEverything) {
    setups = {{"A"}, {"B"}, {"C"}};
    store.setString(keys::ActiveMissions(), "A,B");
    MissionHandler& h = start();
    finish("A");
    h.CheckMissions();
    auto tint = [&](const char* n) { return engine.scene().find(n)->get<Sprite>()->tint; };
    EXPECT_EQ(tint("A").g, 1.f);
    EXPECT_EQ(tint("A").r, 0.f);
    EXPECT_EQ(tint("B").r, 0.5f);
    EXPECT_EQ(saved(keys::ActiveMissions()), "B") << "a done mission is no longer saved as shown";
    h.CullAccomplished();
    EXPECT_EQ(saved(keys::Accomplished()), "A");
    // Reset removes both keys instead of saving empty lists, and A returns to the pool although it
    // was retired just above.
    h.ResetMissions();
    EXPECT_FALSE(store.has(keys::Accomplished()));
    EXPECT_FALSE(store.has(keys::ActiveMissions()));
    EXPECT_EQ(names(h.allMissions), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(h.activeMissions.empty());
    h.HideMissions();
    EXPECT_FALSE(h.missionCanvas->activeSelf());
    h.ShowMissions();
    EXPECT_TRUE(h.missionCanvas->activeSelf());
}

// Names are the only identity a mission has in the saved lists. "B,C" would be read back as two
// missions and a second A could not be told from the first, so both are refused while the first A
// stays.
TEST_F(Rotation, NamesMustBeUniqueAndWithoutCommas) {
    setups = {{"A"}, {"A"}, {"B,C"}, {"D"}};
    MissionHandler& h = start();
    EXPECT_EQ(names(h.allMissions), (std::vector<std::string>{"A", "D"}));
    EXPECT_EQ(h.refusedNames(), (std::vector<std::string>{"A", "B,C"}));
    // Three places are free, but only A and D are in the pool.
    h.RandomizeMissions();
    EXPECT_EQ(names(h.activeMissions).size(), 2u);
}

// The second handler has an empty canvas of its own, so if it saved its lists on the way out it
// would wipe the first one's "A".
TEST_F(Rotation, ASecondHandlerRemovesItselfAndSavesNothing) {
    setups = {{"A"}, {"B"}};
    store.setString(keys::ActiveMissions(), "A");
    MissionHandler& first = start();
    Scene& scene = engine.scene();
    Node& other = scene.create("Other");
    scene.create(MissionHandler::kCanvas, &other);
    auto& second = other.add<MissionHandler>(engine);
    EXPECT_EQ(MissionHandler::missionHandler, &first);
    EXPECT_FALSE(second.cleanUp);
    // The second handler's node goes away with this frame and not inside add, so second may be
    // read above this line but not below it.
    engine.frame(1.0 / 60);
    EXPECT_EQ(scene.find("Other"), nullptr);
    EXPECT_EQ(saved(keys::ActiveMissions()), "A");
}

} // namespace
