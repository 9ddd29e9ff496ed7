// The scene's per-frame passes over its components: which ones run and in what order, as nodes
// are shown, hidden, moved and destroyed, and components are added, in the middle of a frame.
#include "platform/scene/Scene.h"

#include "SceneWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace farm;

namespace {

using testing_scene::World;

using Log = std::vector<std::string>;

// Logs its start, update and late update; runs `once` at its first update.
struct Probe : Component {
    Log* log;
    std::string tag;
    std::function<void()> once;
    Probe(Log* l, std::string t) : log(l), tag(std::move(t)) {}
    void start() override { log->push_back(tag + ":start"); }
    void update(float) override {
        log->push_back(tag);
        if (auto f = std::exchange(once, nullptr)) f();
    }
    void lateUpdate(float) override { log->push_back(tag + ":late"); }
};

// Only an update; never in the late pass.
struct Ticker : Component {
    Log* log;
    std::string tag;
    Ticker(Log* l, std::string t) : log(l), tag(std::move(t)) {}
    void update(float) override { log->push_back(tag); }
};

// Neither hook: never in either pass.
struct Plain : Component {};

// One that leaves the update pass while it has nothing to do, as an idle animator does.
struct Sleeper : Component {
    Log* log;
    Sleeper(Log* l) : log(l) { setUpdatesPaused(true); }
    void wake(bool on) { setUpdatesPaused(!on); }
    void update(float) override { log->push_back("sleeper"); }
};

// a (b, c), d: probes named after their nodes; b's probe runs the case's action at its update.
struct Tree {
    Log log;
    World w;
    Node& a = w.scene.create("a");
    Node& b = w.scene.create("b", &a);
    Node& c = w.scene.create("c", &a);
    Node& d = w.scene.create("d");
    Tree() {
        for (Node* n : {&a, &b, &c, &d}) n->add<Probe>(&log, n->name());
    }
    Probe& probe(Node& n) { return *n.get<Probe>(); }
    // The updates of one frame, without starts and late updates.
    Log updates() {
        log.clear();
        w.frame();
        Log out;
        for (auto& e : log)
            if (e.find(':') == std::string::npos) out.push_back(e);
        return out;
    }
};

struct MidFrameCase {
    const char* name;
    std::function<void(Tree&)> action; // run by b's probe during the first frame's update
    Log thisFrame, nextFrame;
};

} // namespace

TEST(Registries, ChangesInTheMiddleOfAnUpdatePass) {
    const MidFrameCase cases[] = {
        {"nothing", [](Tree&) {}, {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
        {"a later node hidden is skipped at once",
         [](Tree& t) { t.d.setActive(false); },
         {"a", "b", "c"},
         {"a", "b", "c"}},
        {"a later subtree hidden through its parent",
         [](Tree& t) { t.c.setActive(false); },
         {"a", "b", "d"},
         {"a", "b", "d"}},
        {"hidden and shown again in the same pass still runs",
         [](Tree& t) {
             t.d.setActive(false);
             t.d.setActive(true);
         },
         {"a", "b", "c", "d"},
         {"a", "b", "c", "d"}},
        {"a later node destroyed is skipped",
         [](Tree& t) { t.w.scene.destroy(t.c); },
         {"a", "b", "d"},
         {"a", "b", "d"}},
        {"the updating node destroys itself and its parent",
         [](Tree& t) { t.w.scene.destroy(t.a); },
         {"a", "b", "d"},
         {"d"}},
        {"a component added now waits for the next frame",
         [](Tree& t) { t.w.scene.create("e", &t.c).add<Ticker>(&t.log, "e"); },
         {"a", "b", "c", "d"},
         {"a", "b", "c", "e", "d"}},
        {"a node moved to another parent keeps this frame's order, then takes its new place",
         [](Tree& t) { t.b.setParent(&t.d); },
         {"a", "b", "c", "d"},
         {"a", "c", "d", "b"}},
        {"a sibling moved first runs in its new place from the next frame",
         [](Tree& t) { t.c.setSiblingIndex(0); },
         {"a", "b", "c", "d"},
         {"a", "c", "b", "d"}},
        {"a later component switched off is skipped",
         [](Tree& t) { t.probe(t.d).setEnabled(false); },
         {"a", "b", "c"},
         {"a", "b", "c"}},
        {"the parent of the updating node hidden: the rest of its subtree is skipped at once",
         [](Tree& t) { t.a.setActive(false); },
         {"a", "b", "d"},
         {"d"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Tree t;
        t.w.frame(); // every probe starts
        t.probe(t.b).once = [&] { k.action(t); };
        EXPECT_EQ(t.updates(), k.thisFrame);
        EXPECT_EQ(t.updates(), k.nextFrame);
    }
}

TEST(Registries, OnlyComponentsWithAHookAreInItsPassAndHiddenOnesWaitToStart) {
    Log log;
    World w;
    Node& shown = w.scene.create("shown");
    shown.add<Plain>();
    shown.add<Ticker>(&log, "ticker");
    Node& panel = w.scene.create("panel");
    panel.setActive(false);
    Node& deep = w.scene.create("deep", &w.scene.create("row", &panel));
    deep.add<Probe>(&log, "deep");
    for (int i = 0; i < 3; ++i) w.frame();
    EXPECT_EQ(w.scene.root().subtreeCount(Tally::Updaters), 2u);
    EXPECT_EQ(w.scene.root().subtreeCount(Tally::LateUpdaters), 1u);
    EXPECT_EQ(w.scene.waitingStarts(), 1u) << "the hidden probe waits, looked at by no pass";
    EXPECT_EQ(log, (Log{"ticker", "ticker", "ticker"}));

    // A newer component starts after the one that waited, once its grandparent is shown.
    log.clear();
    panel.setActive(true);
    w.scene.create("later").add<Probe>(&log, "later");
    w.frame();
    EXPECT_EQ(log, (Log{"deep:start", "later:start", "ticker", "deep", "later", "deep:late", "later:late"}));
    EXPECT_EQ(w.scene.waitingStarts(), 0u);
    EXPECT_EQ(w.scene.root().subtreeCount(Tally::Waiting), 0u);

    // Moving a waiting component's node out from under a hidden parent starts it too.
    log.clear();
    Node& shut = w.scene.create("shut");
    shut.setActive(false);
    w.scene.create("inside", &shut).add<Ticker>(&log, "inside");
    w.frame();
    EXPECT_EQ(w.scene.waitingStarts(), 1u);
    shut.child(std::size_t{0})->setParent(nullptr);
    w.frame();
    EXPECT_EQ(log, (Log{"ticker", "deep", "later", "deep:late", "later:late", "ticker", "deep", "later",
                        "inside", "deep:late", "later:late"}));

    // Destroyed before ever being shown: gone from the count and never started.
    Node& never = w.scene.create("never");
    never.setActive(false);
    never.add<Probe>(&log, "never");
    w.frame();
    w.scene.destroy(never);
    w.frame();
    EXPECT_EQ(w.scene.root().subtreeCount(Tally::Waiting), 0u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "never:start"), 0);
}

TEST(Registries, CountsFollowTheTreeAsItIsBuiltMovedAndDestroyed) {
    Log log;
    World w;
    Node& a = w.scene.create("a");
    Node& b = w.scene.create("b", &a);
    Node& c = w.scene.create("c", &b);
    c.add<Ticker>(&log, "c1");
    c.add<Ticker>(&log, "c2");
    b.add<Probe>(&log, "b");
    EXPECT_EQ(a.subtreeCount(Tally::Updaters), 3u);
    EXPECT_EQ(b.subtreeCount(Tally::LateUpdaters), 1u);
    EXPECT_EQ(c.subtreeCount(Tally::LateUpdaters), 0u);
    Node& other = w.scene.create("other");
    c.setParent(&other);
    EXPECT_EQ(a.subtreeCount(Tally::Updaters), 1u);
    EXPECT_EQ(other.subtreeCount(Tally::Updaters), 2u);
    EXPECT_EQ(w.scene.root().subtreeCount(Tally::Updaters), 3u);
    w.scene.destroy(a);
    EXPECT_EQ(w.scene.root().subtreeCount(Tally::Updaters), 2u);
    EXPECT_EQ(w.scene.root().subtreeCount(Tally::LateUpdaters), 0u);
    w.frame();
    EXPECT_EQ(log, (Log{"c1", "c2"}));
}

TEST(Registries, APausedUpdateLeavesThePassAndComesBackInItsTreePlace) {
    Log log;
    World w;
    w.scene.create("first").add<Ticker>(&log, "first");
    auto& sleeper = w.scene.create("middle").add<Sleeper>(&log);
    w.scene.create("last").add<Ticker>(&log, "last");
    w.frame();
    EXPECT_EQ(w.scene.root().subtreeCount(Tally::Updaters), 2u);
    sleeper.wake(true);
    w.frame();
    sleeper.wake(false);
    w.frame();
    EXPECT_EQ(log, (Log{"first", "last", "first", "sleeper", "last", "first", "last"}));
}

TEST(Registries, TaggedLookupsFindOnlyTheirFamily) {
    World w;
    Node& n = w.scene.create("n");
    n.add<Plain>();
    EXPECT_FALSE(n.hasKind(kind::Camera));
    EXPECT_EQ(w.scene.root().subtreeKindCount(kind::Camera), 0u);
    EXPECT_EQ(n.get<Plain>(), n.components()[0].get()) << "an untagged class is found by its type";
}
