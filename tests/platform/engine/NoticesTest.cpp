// Typed notices: delivered in subscription order to live owners only, ended with their owner.
#include "platform/engine/Notices.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace farm;

namespace {

// Publishes small plain structs through the engine's Notices, where the type of the struct picks
// the handlers that hear it. Handlers belong to scene nodes, so destroying a node or replacing the
// scene is how a subscription ends here. No frame is run: publish() calls the handlers before it
// returns, and its result, the number of handlers reached, is checked beside the strings they
// leave in the fixture's shared list.
struct Ripe {
    int plot;
};
struct Sold {
    int coins;
};

struct News : ::testing::Test {
    MemoryStore store;
    FakeDeviceClock device{{}, "en"};
    Engine engine{store, device};
    std::vector<std::string> heard;
};

TEST_F(News, EachTypeReachesItsLiveSubscribersInOrderAndEndsWithTheirOwner) {
    Node& hive = engine.scene().create("hive");
    Node& board = engine.scene().create("board");
    Notices& n = engine.news();
    n.subscribe<Ripe>(hive, [&](const Ripe& r) { heard.push_back("hive " + std::to_string(r.plot)); });
    n.subscribe<Ripe>(board, [&](const Ripe& r) { heard.push_back("board " + std::to_string(r.plot)); });
    n.subscribe<Sold>(board, [&](const Sold& s) { heard.push_back("sold " + std::to_string(s.coins)); });
    EXPECT_EQ(n.publish(Ripe{3}), 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"hive 3", "board 3"}));

    heard.clear();
    engine.scene().destroy(hive);
    EXPECT_EQ(n.publish(Ripe{4}), 1) << "a destroyed owner hears nothing more";
    EXPECT_EQ(n.publish(Sold{7}), 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"board 4", "sold 7"}));
    EXPECT_EQ(n.subscribers<Ripe>(), 1u);

    // A new scene ends every subscription of the old one.
    engine.newScene();
    EXPECT_EQ(n.publish(Ripe{5}), 0);
    EXPECT_EQ(n.subscribers<Sold>(), 0u);
}

TEST_F(News, AHandlerMaySubscribeAndPublishWhileItRuns) {
    Node& owner = engine.scene().create("owner");
    Notices& n = engine.news();
    n.subscribe<Ripe>(owner, [&](const Ripe& r) {
        heard.push_back("ripe " + std::to_string(r.plot));
        if (r.plot == 1) {
            // Adds to the list of Ripe handlers while that list is being served. The guard on plot
            // 1 keeps the second notice from adding yet another one.
            n.subscribe<Ripe>(owner, [&](const Ripe&) { heard.push_back("late"); });
            n.publish(Sold{2});
        }
    });
    n.subscribe<Sold>(owner, [&](const Sold& s) { heard.push_back("sold " + std::to_string(s.coins)); });
    EXPECT_EQ(n.publish(Ripe{1}), 1) << "one subscribed during the call waits for the next notice";
    EXPECT_EQ(n.publish(Ripe{2}), 2);
    // The nested publish runs to its end inside the first handler, so "sold 2" lands before the
    // outer call returns; "late" is heard only with plot 2.
    EXPECT_EQ(heard, (std::vector<std::string>{"ripe 1", "sold 2", "ripe 2", "late"}));
}

} // namespace
