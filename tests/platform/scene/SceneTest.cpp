// The node tree: lifecycle order, lookups, placement, safe destruction.
#include "platform/scene/Scene.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"

#include "SceneWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace farm;

namespace {

using testing_scene::World;

// Writes each lifecycle hook it receives to a log the test owns, as "tag:event", so one vector
// comparison checks both which hooks ran and their order. The log is a plain pointer, and
// onDestroy writes through it too, so the vector has to be declared before the World.
struct Probe : Component {
    std::vector<std::string>* log;
    std::string tag;
    int value = 0;
    // Stays -1 until start runs, which tells "never started" apart from "started while value was
    // still 0".
    int valueAtStart = -1;
    Probe(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void awake() override { log->push_back(tag + ":awake"); }
    void start() override {
        // A snapshot, since reading value after the frame could not show whether the creator's
        // assignment came before start or after it.
        valueAtStart = value;
        log->push_back(tag + ":start");
    }
    void update(float) override { log->push_back(tag + ":update"); }
    void onDestroy() override { log->push_back(tag + ":destroy"); }
};

} // namespace

TEST(Scene, StartRunsBeforeFirstUpdateAfterTheCreatorsSetup) {
    std::vector<std::string> log; // outlives the world: probes write to it as nodes go
    World w;
    Node& n = w.scene.create("n");
    auto& p = n.add<Probe>(&log, "p");
    p.value = 42; // set by the creator in the same step
    // awake runs inside add, before any frame, so it cannot see what the creator sets afterwards;
    // start can.
    EXPECT_EQ(log, (std::vector<std::string>{"p:awake"}));
    w.frame();
    EXPECT_EQ(p.valueAtStart, 42);
    EXPECT_EQ(log, (std::vector<std::string>{"p:awake", "p:start", "p:update"}));
}

TEST(Scene, HiddenNodesNeitherStartNorUpdateUntilShown) {
    std::vector<std::string> log; // outlives the world: probes write to it as nodes go
    World w;
    Node& parent = w.scene.create("parent");
    Node& child = w.scene.create("child", &parent);
    child.add<Probe>(&log, "c");
    // Hides the child only through its parent: its own flag stays true, so showing the parent is
    // enough to bring it back. Its awake has already run, at add.
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    w.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"c:awake"}));
    parent.setActive(true);
    w.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"c:awake", "c:start", "c:update"}));
}

TEST(Scene, FindsByNameByPathAndByComponent) {
    std::vector<std::string> log; // outlives the world: probes write to it as nodes go
    World w;
    Node& dialog = w.scene.create("DialogMove");
    Node& row = w.scene.create("row", &dialog);
    w.scene.create("first", &row);
    Node& second = w.scene.create("second", &row);
    second.add<Probe>(&log, "s");
    dialog.setActive(false);

    EXPECT_EQ(w.scene.find("second"), &second) << "hidden nodes are found by name";
    // After the root's name, each path segment is a child's index or its name: "DialogMove/0/1"
    // goes to row, then to second. An index past the end, an unknown name or an unknown root gives
    // null. The dialog is hidden here, so paths reach hidden nodes as well.
    struct Case {
        const char* path;
        Node* expected;
    } cases[] = {{"DialogMove/0/1", &second}, {"DialogMove/row/second", &second},
                 {"DialogMove/0/2", nullptr}, {"DialogMove/x", nullptr},
                 {"Nothing/0", nullptr},      {"DialogMove", &dialog}};
    for (auto& c : cases) EXPECT_EQ(w.scene.findPath(c.path), c.expected) << c.path;
    EXPECT_EQ(w.scene.findComponent<Probe>(), nullptr) << "hidden skipped by default";
    EXPECT_NE(w.scene.findComponent<Probe>(true), nullptr);
}

TEST(Scene, WorldPositionAndScaleComposeThroughParents) {
    World w;
    Node& a = w.scene.create("a");
    a.setLocalPosition({10, 0, 0});
    a.setLocalScale({2, 2, 1});
    Node& b = w.scene.create("b", &a);
    b.setLocalPosition({1, 1, 0});
    // The parent's scale applies before its offset: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
    EXPECT_EQ(b.position(), Vec3(12, 2, 0));
    b.setPosition({0, 0, 0});
    // Setting a world position solves the same sum backwards: (0 - 10) / 2 = -5.
    EXPECT_EQ(b.localPosition(), Vec3(-5, 0, 0));

    Node& c = w.scene.create("c");
    c.setLocalPosition({3, 4, 0});
    // With true the world placement is kept and the local one recomputed: position (-3.5, 2, 0)
    // and scale (0.5, 0.5, 1) under a. The node joins after b, hence sibling index 1.
    c.setParent(&a, true);
    EXPECT_EQ(c.position(), Vec3(3, 4, 0));
    EXPECT_EQ(c.lossyScale(), Vec3(1, 1, 1));
    EXPECT_EQ(c.siblingIndex(), 1u);
}

TEST(Scene, InstantiateKeepsTheWorldPositionUnderAScaledParent) {
    World w;
    Node& canvas = w.scene.create("canvas");
    canvas.setLocalScale({0.01f, 0.01f, 1});
    canvas.setLocalPosition({5, 5, 0});
    Template card = [](Node& root) {
        root.scene().create("icon", &root);
        root.scene().create("label", &root);
    };
    // The position given is a world one: x = 6 is 1 from the canvas, so 100 in its local units.
    // Taken as local it would land at 5 + 6 * 0.01 = 5.06. The scale 0.01 has no exact float
    // value, so the checks allow a tolerance.
    Node& n = instantiate(w.scene, card, "card0", &canvas, Vec3{6, 7, 0});
    EXPECT_NEAR(n.position().x, 6, 1e-4);
    EXPECT_NEAR(n.position().y, 7, 1e-4);
    EXPECT_EQ(n.findPath("1")->name(), "label");
}

TEST(Scene, DestroyedNodesAreSafeToHoldAndEndTheirRoutines) {
    std::vector<std::string> log; // outlives the world: probes write to it as nodes go
    World w;
    Node& n = w.scene.create("n");
    Node& kid = w.scene.create("kid", &n);
    auto& p = kid.add<Probe>(&log, "k");
    Ref<Probe> ref(p);
    NodeRef nref(n);
    int ticks = 0;
    // The counter is a parameter, not a capture: a coroutine's frame keeps its parameters, while
    // captures stay in the lambda object.
    auto routine = [](int& t) -> Routine {
        for (;;) {
            ++t;
            co_await wait(0.1);
        }
    };
    kid.startRoutine(routine(ticks));
    w.frame();
    // Destroys the parent, although the probe and the routine sit on the kid. The checks below run
    // before another frame, so the whole subtree must be notified, unreachable and without
    // routines as soon as destroy returns.
    w.scene.destroy(n);
    EXPECT_EQ(log.back(), "k:destroy");
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(nref);
    EXPECT_EQ(w.scene.find("kid"), nullptr);
    EXPECT_EQ(w.sched.count(), 0u);
    int before = ticks;
    // Thirty frames are half a second, enough for several 0.1 s waits, so a routine still alive
    // would raise the count.
    for (int i = 0; i < 30; ++i) w.frame();
    EXPECT_EQ(ticks, before);
}

TEST(Scene, IdsFollowCreationAndADestroyedNodesIdNeverAnswersAgain) {
    std::vector<std::string> log;
    World w;
    Node& old = w.scene.create("old");
    const NodeId keeper = w.scene.create("keeper").id();
    auto& p = old.add<Probe>(&log, "o");
    const NodeId oldId = old.id();
    Ref<Probe> ref(p);
    NodeRef nref(old);
    w.scene.destroy(old);
    w.frame(); // its memory freed, its place free again
    std::vector<NodeId> ids;
    for (int i = 0; i < 4; ++i) ids.push_back(w.scene.create("new" + std::to_string(i)).id());
    NodeId before = keeper; // ids follow the order nodes were made in, a reused place or not
    for (NodeId id : ids) {
        EXPECT_NE(id, oldId);
        // Strictly greater than the one before, which also rules out duplicates among the new ids.
        EXPECT_GT(id, before);
        before = id;
        EXPECT_NE(w.scene.resolve(id), nullptr);
    }
    EXPECT_EQ(w.scene.resolve(oldId), nullptr);
    EXPECT_FALSE(w.scene.alive(oldId));
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(nref);
    EXPECT_EQ(w.scene.nodeCount(), 2u + ids.size()); // the root, the keeper and the new ones
    // Zero and the value with every bit set belong to no node, and must give null like a stale id.
    EXPECT_EQ(w.scene.resolve(0), nullptr);
    EXPECT_EQ(w.scene.resolve(~NodeId{0}), nullptr);
}

TEST(Scene, DestroyAfterADelay) {
    World w;
    Node& n = w.scene.create("n");
    NodeRef ref(n);
    w.scene.destroy(n, 0.5);
    // 29 frames of 1/60 s come to about 0.483 s, short of the delay; the thirtieth reaches 0.5 s.
    for (int i = 0; i < 29; ++i) w.frame();
    EXPECT_TRUE(ref);
    w.frame();
    EXPECT_FALSE(ref);
}

TEST(Scene, ARoutineThatDestroysItsOwnNodeEndsSafely) {
    World w;
    Node& n = w.scene.create("n");
    int after = 0;
    auto body = [](Node& self, int& a) -> Routine {
        co_await wait(0.1);
        self.scene().destroy(self);
        ++a; // still runs: the node's memory lives until the end of the frame
        // The routine suspends here and is never resumed, so the second increment does not happen
        // and the count stays at 1.
        co_await wait(0.1);
        ++a;
    };
    n.startRoutine(body(n, after));
    for (int i = 0; i < 30; ++i) w.frame();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(w.sched.count(), 0u);
}

TEST(Scene, ComponentsCreatedDuringUpdateStartNextPass) {
    std::vector<std::string> log; // outlives the world: probes write to it as nodes go
    World w;
    struct Spawner : Component {
        std::vector<std::string>* log;
        bool done = false;
        explicit Spawner(std::vector<std::string>* l) : log(l) {}
        void update(float) override {
            if (done) return;
            // Set before spawning, so the second frame adds no further node and its log holds only
            // the first one's start and update.
            done = true;
            scene().create("spawned").add<Probe>(log, "s");
        }
    };
    w.scene.create("sp").add<Spawner>(&log);
    w.frame();
    // The new probe is awake at once but waits for the next frame to start, even though it was
    // added while updates were still running.
    EXPECT_EQ(log, (std::vector<std::string>{"s:awake"}));
    w.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"s:awake", "s:start", "s:update"}));
}
