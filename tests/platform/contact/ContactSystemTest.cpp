// The contact system: enter and exit events, their order, who takes part, and handlers that change the scene.
#include "platform/contact/ContactSystem.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using namespace farm;

namespace {

using Log = std::vector<std::string>;

// Writes what its node hears as "<node> enter <other>[tag]".
struct Listener : Component {
    Log* log;
    std::function<void(Node&self, Node&other)> onEnter, onExit;
    explicit Listener(Log* l) : log(l) {}
    void onContactEnter(Node& other) override {
        log->push_back(node().name() + " enter " + other.name() + "[" + contactTag(other) + "]");
        if (onEnter) onEnter(node(), other);
    }
    void onContactExit(Node& other) override {
        log->push_back(node().name() + " exit " + other.name() + "[" + contactTag(other) + "]");
        if (onExit) onExit(node(), other);
    }
};

struct World {
    FrameClock clock;
    Scheduler sched{clock};
    Scene scene{clock, sched};
    ContactSystem contacts;
    Log log;

    // The engine's order: update (which runs starts), then contacts.
    void frame() {
        clock.advance(1.0 / 60);
        sched.tick();
        scene.update(1.0f / 60);
        contacts.step(scene);
        scene.lateUpdate(1.0f / 60);
        scene.runDelayedDestroys();
        scene.collectGarbage();
    }
    Log take() { return std::exchange(log, {}); }

    Node& area(const std::string& name, ContactShape shape, Vec3 pos, bool moving, Node* parent = nullptr) {
        Node& n = scene.create(name, parent);
        n.setLocalPosition(pos);
        n.add<ContactArea>(shape, moving ? "tool" : "odat", moving);
        n.add<Listener>(&log);
        return n;
    }
    Node& plot(const std::string& name, Vec3 pos) {
        return area(name, ContactShape::diamond(2, 1), pos, false);
    }
    Node& tool(const std::string& name, Vec3 pos, Node* parent = nullptr) {
        return area(name, ContactShape::circle(0.1f), pos, true, parent);
    }
};

std::vector<std::string> names(const std::vector<Node*>& nodes) {
    std::vector<std::string> out;
    for (Node* n : nodes) out.push_back(n->name());
    return out;
}

} // namespace

TEST(ContactSystem, DraggingAcrossThreePlotsRaisesEntersAndExitsInOrder) {
    World w;
    // Three cells in a row along the grid's x direction; the tool runs through their centres.
    w.plot("plot0", {0, 0});
    w.plot("plot1", {1, 0.5f});
    w.plot("plot2", {2, 1});
    Node& tool = w.tool("tool", {-1.5f, -0.75f});
    std::vector<std::pair<float, Log>> heard; // x of the tool, what was heard in that step
    for (float x = -1.5f; x <= 3.5f; x += 0.25f) {
        tool.setLocalPosition({x, x / 2});
        w.frame();
        if (!w.log.empty()) heard.emplace_back(x, w.take());
        if (x == 0.5f) { EXPECT_EQ(names(w.contacts.touching(tool)), (Log{"plot0", "plot1"})); }
    }
    // The circle reaches an edge 0.11 before its centre does, so on a shared edge it is in both.
    const std::vector<std::pair<float, Log>> expected = {
        {-0.5f, {"plot0 enter tool[tool]", "tool enter plot0[odat]"}},
        {0.5f, {"plot1 enter tool[tool]", "tool enter plot1[odat]"}},
        {0.75f, {"plot0 exit tool[tool]", "tool exit plot0[odat]"}},
        {1.5f, {"plot2 enter tool[tool]", "tool enter plot2[odat]"}},
        {1.75f, {"plot1 exit tool[tool]", "tool exit plot1[odat]"}},
        {2.75f, {"plot2 exit tool[tool]", "tool exit plot2[odat]"}},
    };
    EXPECT_EQ(heard, expected);

    // A jump from plot2 back onto the edge of plot0 and plot1: the exit comes before the enters
    // although plot2 was made last, then the enters by plot.
    tool.setLocalPosition({2, 1});
    w.frame();
    w.take();
    tool.setLocalPosition({0.5f, 0.25f});
    w.frame();
    EXPECT_EQ(w.take(), (Log{"plot2 exit tool[tool]", "tool exit plot2[odat]", "plot0 enter tool[tool]",
                             "tool enter plot0[odat]", "plot1 enter tool[tool]", "tool enter plot1[odat]"}));
    // Standing still raises nothing more.
    w.frame();
    EXPECT_TRUE(w.log.empty());
}

TEST(ContactSystem, OrderFollowsCreationNotTreeOrPosition) {
    World w;
    Node& later = w.plot("later", {0, 0});
    Node& first = w.plot("first", {0, 0});
    first.setSiblingIndex(0); // tree order no longer matches creation order
    Node& tool = w.tool("tool", {0, 0});
    w.frame();
    EXPECT_EQ(w.take(), (Log{"later enter tool[tool]", "tool enter later[odat]", "first enter tool[tool]",
                             "tool enter first[odat]"}));
    EXPECT_EQ(names(w.contacts.touching(tool)), (Log{"later", "first"}));
    EXPECT_TRUE(w.contacts.touches(later, tool));
}

TEST(ContactSystem, StaticAreasNeverTestEachOther) {
    World w;
    Node& a = w.plot("a", {0, 0});
    Node& b = w.plot("b", {0, 0});
    w.frame();
    EXPECT_TRUE(w.log.empty());
    EXPECT_EQ(w.contacts.stats().areas, 2u);
    EXPECT_EQ(w.contacts.stats().exactTests, 0u);
    EXPECT_TRUE(w.contacts.touching(a).empty());

    // Once one side moves, the same two outlines are a contact; two moving areas test each other.
    b.get<ContactArea>()->setMoving(true);
    w.frame();
    EXPECT_EQ(w.take(), (Log{"a enter b[odat]", "b enter a[odat]"}));
    a.get<ContactArea>()->setMoving(true);
    w.frame();
    EXPECT_TRUE(w.log.empty());
    EXPECT_TRUE(w.contacts.touches(a, b));
    // Both static again: the pair is no longer tested, so it ends.
    a.get<ContactArea>()->setMoving(false);
    b.get<ContactArea>()->setMoving(false);
    w.frame();
    EXPECT_EQ(w.take(), (Log{"a exit b[odat]", "b exit a[odat]"}));
}

TEST(ContactSystem, MovingAreaOnlyTestsTheStaticAreasNearIt) {
    World w;
    for (int x = 0; x < 20; ++x)
        for (int z = 0; z < 20; ++z)
            w.plot("p" + std::to_string(x) + "_" + std::to_string(z), {(x - z) * 1.f, (x + z) * 0.5f});
    Node& tool = w.tool("tool", {0.3f, 0.2f});
    w.frame();
    EXPECT_EQ(names(w.contacts.touching(tool)), (Log{"p0_0"}));
    EXPECT_EQ(w.contacts.stats().moving, 1u);
    EXPECT_LT(w.contacts.stats().exactTests, 10u); // of 400 static areas
}

TEST(ContactSystem, AreasTakePartFromTheFrameTheyStart) {
    World w;
    w.plot("plot", {0, 0});
    Node& tool = w.scene.create("tool");
    auto& area = tool.add<ContactArea>(ContactShape::circle(0.1f), "tool", true);
    tool.add<Listener>(&w.log);
    EXPECT_FALSE(area.started());
    w.contacts.step(w.scene); // before the update that starts it: not yet
    EXPECT_TRUE(w.log.empty());
    w.frame();
    EXPECT_EQ(w.take(), (Log{"plot enter tool[tool]", "tool enter plot[odat]"}));
}

namespace {

struct EndCase {
    const char* name;
    std::function<void(World&, Node& plot, Node& tool)> act;
    bool atOnce; // heard before the next step
    Log heard;   // what is heard (at once or after one frame)
};

class ContactEnds : public ::testing::TestWithParam<EndCase> {};

const EndCase kEnds[] = {
    {"hide_plot",
     [](World&, Node& p, Node&) { p.setActive(false); },
     false,
     {"plot exit tool[tool]", "tool exit plot[odat]"}},
    {"hide_tool_parent",
     [](World&, Node&, Node& t) { t.parent()->setActive(false); },
     false,
     {"plot exit tool[tool]", "tool exit plot[odat]"}},
    {"disable_plot_area",
     [](World&, Node& p, Node&) { p.get<ContactArea>()->setEnabled(false); },
     false,
     {"plot exit tool[tool]", "tool exit plot[odat]"}},
    {"disable_tool_area",
     [](World&, Node&, Node& t) { t.get<ContactArea>()->setEnabled(false); },
     false,
     {"plot exit tool[tool]", "tool exit plot[odat]"}},
    {"tool_stops_moving",
     [](World&, Node&, Node& t) { t.get<ContactArea>()->setMoving(false); },
     false,
     {"plot exit tool[tool]", "tool exit plot[odat]"}},
    {"move_apart",
     [](World&, Node&, Node& t) {
         t.setPosition({5, 5});
     },
     false,
     {"plot exit tool[tool]", "tool exit plot[odat]"}},
    // Destroyed: the other side hears at once and can still read the node; the node itself hears nothing.
    {"destroy_tool", [](World& w, Node&, Node& t) { w.scene.destroy(t); }, true, {"plot exit tool[tool]"}},
    {"destroy_tool_parent",
     [](World& w, Node&, Node& t) { w.scene.destroy(*t.parent()); },
     true,
     {"plot exit tool[tool]"}},
    {"destroy_plot", [](World& w, Node& p, Node&) { w.scene.destroy(p); }, true, {"tool exit plot[odat]"}},
    {"destroy_plot_later",
     [](World& w, Node& p, Node&) { w.scene.destroy(p, 0.001); },
     false,
     {"tool exit plot[odat]"}},
};

} // namespace

TEST_P(ContactEnds, RaiseExits) {
    const EndCase& c = GetParam();
    World w;
    Node& plot = w.plot("plot", {0, 0});
    Node& hand = w.scene.create("hand");
    Node& tool = w.tool("tool", {0, 0}, &hand);
    w.frame();
    ASSERT_EQ(w.take().size(), 2u);
    const NodeRef refs[] = {plot, tool};
    c.act(w, plot, tool);
    if (c.atOnce) {
        EXPECT_EQ(w.take(), c.heard);
        w.frame();
        EXPECT_TRUE(w.take().empty());
    } else {
        EXPECT_TRUE(w.log.empty());
        w.frame();
        EXPECT_EQ(w.take(), c.heard);
    }
    for (const NodeRef& n : refs)
        if (n) { EXPECT_TRUE(w.contacts.touching(*n.get()).empty()) << n->name(); }
    w.frame();
    EXPECT_TRUE(w.log.empty());
}

INSTANTIATE_TEST_SUITE_P(ContactSystem, ContactEnds, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContactSystem, ShownAgainEntersAgain) {
    World w;
    Node& plot = w.plot("plot", {0, 0});
    w.tool("tool", {0, 0});
    w.frame();
    plot.setActive(false);
    w.frame();
    w.take();
    plot.setActive(true);
    w.frame();
    EXPECT_EQ(w.take(), (Log{"plot enter tool[tool]", "tool enter plot[odat]"}));
}

TEST(ContactSystem, HandlerDestroyingTheOtherNodeDuringEnterIsSafe) {
    World w;
    Node& a = w.plot("a", {0, 0});
    w.plot("b", {0, 0});
    Node& tool = w.tool("tool", {0, 0});
    NodeRef toolRef = tool;
    a.get<Listener>()->onEnter = [&](Node&, Node& other) { w.scene.destroy(other); };
    w.frame();
    // a hears the enter, destroys the tool and hears its exit at once; the tool never heard its
    // enter with a, so it hears no exit, and the enters with b that were due are dropped.
    EXPECT_EQ(w.take(), (Log{"a enter tool[tool]", "a exit tool[tool]"}));
    EXPECT_FALSE(toolRef);
    EXPECT_TRUE(w.contacts.touching(a).empty());
    w.frame();
    EXPECT_TRUE(w.log.empty());
}

TEST(ContactSystem, HandlerDestroyingItsOwnNodeOrBothIsSafe) {
    World w;
    Node& a = w.plot("a", {0, 0});
    Node& b = w.plot("b", {0, 0});
    w.tool("tool", {0, 0});
    a.get<Listener>()->onEnter = [&](Node& self, Node&) { w.scene.destroy(self); };
    b.get<Listener>()->onEnter = [&](Node& self, Node& other) {
        w.scene.destroy(other);
        w.scene.destroy(self);
    };
    w.frame();
    // a goes quietly (the tool had not heard a yet); b destroys the tool, which it had heard, so it
    // hears the exit, then goes itself.
    EXPECT_EQ(w.take(), (Log{"a enter tool[tool]", "b enter tool[tool]", "b exit tool[tool]"}));
    EXPECT_EQ(w.scene.nodeCount(), 1u); // the root
}

TEST(ContactSystem, HandlerDestroyingANodeDuringExitsIsSafe) {
    World w;
    Node& a = w.plot("a", {0, 0});
    w.plot("b", {0, 0});
    Node& tool = w.tool("tool", {0, 0});
    w.frame();
    w.take();
    a.get<Listener>()->onExit = [&](Node&, Node&) { w.scene.destroy(*w.scene.find("b")); };
    tool.setPosition({9, 9});
    w.frame();
    // b is gone before its exit is told, so only the tool hears that one, and can still read b.
    EXPECT_EQ(w.take(), (Log{"a exit tool[tool]", "tool exit a[odat]", "tool exit b[odat]"}));
}

TEST(ContactSystem, HandlerAddingAnAreaSeesItNextFrame) {
    World w;
    w.plot("plot", {0, 0});
    Node& tool = w.tool("tool", {0, 0});
    bool made = false;
    tool.get<Listener>()->onEnter = [&](Node& self, Node&) {
        if (made) return;
        made = true;
        w.area("spark", ContactShape::box(0.2f, 0.2f), self.position(), true);
        self.add<Listener>(&w.log); // a second listener on the node being told: heard from the next event
    };
    w.frame();
    EXPECT_EQ(w.take(), (Log{"plot enter tool[tool]", "tool enter plot[odat]"}));
    w.frame();
    EXPECT_EQ(w.take(), (Log{"plot enter spark[tool]", "spark enter plot[odat]", "tool enter spark[tool]",
                             "tool enter spark[tool]", "spark enter tool[tool]"}));
}

TEST(ContactSystem, StepFromAHandlerIsRefused) {
    World w;
    w.plot("plot", {0, 0});
    Node& tool = w.tool("tool", {0, 0});
    bool refused = false;
    tool.get<Listener>()->onEnter = [&](Node&, Node&) {
        try {
            w.contacts.step(w.scene);
        } catch (const std::logic_error&) { refused = true; }
    };
    w.frame();
    EXPECT_TRUE(refused);
    // The step that was running still finished: the pair is known and stays quiet.
    w.frame();
    EXPECT_EQ(w.take().size(), 2u);
}

TEST(ContactSystem, SecondAreaOnANodeIsRefused) {
    World w;
    Node& n = w.plot("plot", {0, 0});
    EXPECT_THROW(n.add<ContactArea>(), std::logic_error);
    EXPECT_EQ(contactTag(n), "odat");
    EXPECT_EQ(contactTag(w.scene.create("bare")), "");
}

// A frame in which nothing under any area changed is skipped; each kind of change is seen.
TEST(ContactSystem, StillFramesAreSkippedAndEveryChangeUnderAnAreaIsSeen) {
    struct Change {
        const char* what;
        std::function<void(Node& field, Node& plot)> act;
    };
    const Change changes[] = {
        {"the plot's parent moves under the tool",
         [](Node& f, Node&) {
             f.setLocalPosition({-4, 0, 0});
         }},
        {"the plot's parent is mirrored under it",
         [](Node& f, Node&) {
             f.setLocalScale({-1, 1, 1});
         }},
        {"the plot moves under it",
         [](Node&, Node& p) {
             p.setPosition({0, 0, 0});
         }},
        {"the plot's outline grows under it",
         [](Node&, Node& p) { p.get<ContactArea>()->setShape(ContactShape::diamond(40, 20)); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        World w;
        Node& field = w.scene.create("field");
        field.setLocalPosition({4, 0, 0});
        Node& plot = w.area("plot", ContactShape::diamond(2, 1), {4, 0, 0}, false, &field);
        Node& tool = w.tool("tool", {0, 0});
        w.frame();
        EXPECT_TRUE(w.take().empty());
        for (int i = 0; i < 3; ++i) w.frame(); // still: nothing looked at again
        EXPECT_EQ(w.contacts.stats().exactTests, 0u);
        EXPECT_EQ(w.contacts.stats().areas, 2u);
        c.act(field, plot);
        w.frame();
        EXPECT_EQ(w.take(), (Log{"plot enter tool[tool]", "tool enter plot[odat]"}));
        EXPECT_TRUE(w.contacts.touches(tool, plot));
    }
}

TEST(ContactSystem, MirroredAndScaledParentsMoveTheOutline) {
    World w;
    w.plot("left", {-3, 0});
    w.plot("right", {3, 0});
    Node& arm = w.scene.create("arm");
    Node& tip = w.area("tip", ContactShape::circle(0.1f, {3, 0}), {}, true, &arm);
    w.frame();
    EXPECT_EQ(names(w.contacts.touching(tip)), (Log{"right"}));
    arm.setLocalScale({-1, 1, 1});
    w.frame();
    EXPECT_EQ(names(w.contacts.touching(tip)), (Log{"left"}));
    arm.setLocalScale({-0.5f, 1, 1}); // the tip at -1.5, half a unit short of the left plot
    w.frame();
    EXPECT_TRUE(w.contacts.touching(tip).empty());
}

TEST(ContactSystem, AreasAtAPoint) {
    World w;
    Node& a = w.plot("a", {0, 0});
    Node& b = w.plot("b", {1, 0.5f});
    Node& c = w.plot("c", {5, 5});
    w.frame();
    w.plot("new", {0.5f, 0.25f});
    auto at = [&](Vec2 p) {
        std::vector<std::string> out;
        for (ContactArea* area : w.contacts.areasAt(p)) out.push_back(area->node().name());
        return out;
    };
    EXPECT_EQ(at({0.5f, 0.25f}), (Log{"a", "b"})); // the shared edge; "new" has not taken part yet
    EXPECT_EQ(at({5, 5}), (Log{"c"}));
    EXPECT_TRUE(at({3, 0}).empty());
    c.setPosition({5, 6}); // where the node is now, not where it was at the step
    EXPECT_TRUE(at({5, 5}).empty());
    b.setActive(false);
    a.get<ContactArea>()->setEnabled(false);
    EXPECT_TRUE(at({0.5f, 0.25f}).empty());
    b.setActive(true);
    w.scene.destroy(b);
    EXPECT_TRUE(at({0.5f, 0.25f}).empty());
    w.frame();
    EXPECT_EQ(at({0.5f, 0.25f}), (Log{"new"}));
}

TEST(ContactSystem, ClearForgetsWithoutEvents) {
    World w;
    w.plot("plot", {0, 0});
    Node& tool = w.tool("tool", {0, 0});
    w.frame();
    w.take();
    w.contacts.clear();
    EXPECT_TRUE(w.contacts.touching(tool).empty());
    w.scene.destroy(tool); // its system link expired with clear(): nothing is raised
    EXPECT_TRUE(w.log.empty());
    w.tool("tool2", {0, 0});
    w.frame();
    EXPECT_EQ(w.take(), (Log{"plot enter tool2[tool]", "tool2 enter plot[odat]"}));
}

TEST(ContactSystem, SceneOrSystemMayGoFirst) {
    Log log;
    FrameClock clock;
    Scheduler sched{clock};
    {
        // The system outlives the scene: tearing the scene down tells it, and it forgets everything.
        ContactSystem contacts;
        auto scene = std::make_unique<Scene>(clock, sched);
        for (const char* name : {"plot", "tool"}) {
            Node& n = scene->create(name);
            n.add<ContactArea>(ContactShape::diamond(2, 1), name, name[0] == 't');
            n.add<Listener>(&log);
        }
        scene->update(0);
        contacts.step(*scene);
        EXPECT_EQ(log.size(), 2u);
        scene.reset();
        EXPECT_TRUE(contacts.areasAt({0, 0}).empty());
        EXPECT_EQ(contacts.stats().contacts, 0u);
        // A new scene (possibly at the same address) starts afresh.
        Scene next(clock, sched);
        contacts.step(next);
        EXPECT_EQ(contacts.stats().areas, 0u);
    }
    {
        // The scene outlives the system: the areas' link has expired, destroying them is quiet.
        Scene scene(clock, sched);
        auto contacts = std::make_unique<ContactSystem>();
        Node& n = scene.create("tool");
        n.add<ContactArea>(ContactShape::box(1, 1), "tool", true);
        Node& p = scene.create("plot");
        p.add<ContactArea>();
        scene.update(0);
        contacts->step(scene);
        EXPECT_EQ(contacts->stats().contacts, 1u);
        contacts.reset();
        scene.destroy(n);
    }
}

namespace {

ContactShape randomShape(std::mt19937& rng) {
    std::uniform_int_distribution<int> kind(0, 2);
    std::uniform_real_distribution<float> size(0, 3);
    switch (kind(rng)) {
        case 0:
            return ContactShape::box(size(rng), size(rng));
        case 1:
            return ContactShape::circle(size(rng) / 2);
        default:
            return ContactShape::diamond(size(rng), size(rng) / 2);
    }
}

} // namespace

TEST(ContactSystem, GridAgreesWithTestingEveryPair) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        World w;
        std::uniform_real_distribution<float> pos(-20, 20), scale(-2, 2);
        std::uniform_int_distribution<int> chance(0, 9);
        std::vector<Node*> nodes;
        Node& group = w.scene.create("group");
        group.setLocalScale({scale(rng), scale(rng), 1});
        for (int i = 0; i < 300; ++i) {
            Node* parent = chance(rng) == 0 ? &group : nullptr;
            nodes.push_back(&w.area("n" + std::to_string(i), randomShape(rng), {pos(rng), pos(rng)},
                                    chance(rng) < 2, parent));
            if (chance(rng) == 0) nodes.back()->setLocalScale({scale(rng), scale(rng), 1});
        }
        for (int frame = 0; frame < 3; ++frame) {
            w.frame();
            for (Node* a : nodes) {
                auto* area = a->get<ContactArea>();
                std::vector<Node*> expected;
                for (Node* b : nodes) {
                    auto* other = b->get<ContactArea>();
                    if (a == b || (!area->moving() && !other->moving())) continue;
                    if (area->worldShape().overlaps(other->worldShape())) expected.push_back(b);
                }
                ASSERT_EQ(w.contacts.touching(*a), expected) << a->name();
            }
            for (Node* n : nodes)
                if (n->get<ContactArea>()->moving()) n->setLocalPosition({pos(rng), pos(rng)});
        }
    }
}
