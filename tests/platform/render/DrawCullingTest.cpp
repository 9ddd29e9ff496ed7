// The draw list skips still subtrees off the screen and must still show every change at once:
// each case changes something in a subtree that a frame before was skipped whole, and the list
// must equal one built from scratch.
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/Label.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace farm;

namespace {

// Builds draw lists from a small field, one row in view and one outside it, to check that skipping
// a subtree never leaves the list out of date. Drawing leaves remembered bounds on the nodes, and
// later draws rely on them. A case therefore draws first, then changes the scene, then draws
// again, and compares the result with a list made after those bounds were wiped.
struct World {
    FrameClock clock;
    Scheduler sched{clock};
    Scene scene{clock, sched};
    Camera* camera = nullptr;
    Node* field = nullptr; // rows of plots, one row off the screen to the right
    World() {
        PictureLibrary::instance().setArtDirectory(FARM_CONTENT_DIR "/art");
        Node& cam = scene.create("Main Camera");
        camera = &cam.add<Camera>();
        camera->orthoSize = 3.6f; // the view is x -6.4..6.4, y -3.6..3.6
        field = &scene.create("field");
        for (int row = 0; row < 2; ++row) {
            Node& r = scene.create("row" + std::to_string(row), field);
            r.setLocalPosition({row == 0 ? 0.f : 20.f, 0, 0});
            for (int i = 0; i < 3; ++i) {
                Node& plot = scene.create("plot", &r);
                plot.setLocalPosition({float(i) - 1, 0, 0});
                // Plots take orders 0 to 2 and crops 10 to 12, so the crops are drawn over the
                // plots of both rows.
                plot.add<Sprite>("svg:plot_soil", i);
                scene.create("crop", &plot).add<Sprite>("emoji:🌽", 10 + i);
            }
        }
    }
    // A plot of the second row, whose plots stand at x 19, 20 and 21, well past the view's right
    // edge at 6.4.
    Node& far(int i) { return *field->child(std::size_t{1})->child(std::size_t(i)); }
    DrawList draw() {
        DrawList d;
        DrawListBuilder::build(scene, camera, d);
        return d;
    }
    // The same scene walked whole, every remembered bound forgotten.
    DrawList drawFromScratch() {
        scene.walk(scene.root(), true, [](Node& n) {
            // With its bound marked invalid, a node has to be measured again by the next build;
            // returning true lets the walk go on into the children.
            n.drawBounds().valid = false;
            return true;
        });
        return draw();
    }
};

// Turns each item into a string of its picture or text, position and width, cut to whole pixels.
// Height is not part of it, so a case must show by one of the others.
std::vector<std::string> summary(const DrawList& d) {
    std::vector<std::string> out;
    for (auto& i : d.items)
        out.push_back((i.kind == DrawItem::Kind::Text ? i.text : i.picture) + "@" +
                      std::to_string(int(i.rect.x)) + "," + std::to_string(int(i.rect.y)) + "," +
                      std::to_string(int(i.rect.w)));
    return out;
}

struct Change {
    const char* name;
    std::function<void(World&)> apply;
    bool shows; // part of the far row comes into the list
};

} // namespace

TEST(DrawCulling, EveryChangeInASkippedSubtreeShowsInTheNextList) {
    const Change changes[] = {
        {"nothing", [](World&) {}, false},
        {"a plot moved into view",
         [](World& w) {
             // -20 undoes the row's own 20, which brings the plot to world x 0.
             w.far(0).setLocalPosition({-20, 0, 0});
         },
         true},
        {"the row moved into view by world position",
         [](World& w) {
             w.field->child(std::size_t{1})->setPosition({2, 1, 0});
         },
         true},
        {"a crop's picture grown wide enough to reach the view",
         [](World& w) {
             auto* s = w.far(0).child(std::size_t{0})->get<Sprite>();
             s->sizeOverride = {3000, 50};
             // With the pivot on the right edge, the 30 units of width all run left, from x 19 to
             // -11, across the whole view.
             s->pivot = {1, 0.5f};
         },
         true},
        {"a picture renamed keeps the list right",
         [](World& w) { w.far(1).get<Sprite>()->picture = "emoji:🍅"; }, false},
        {"a plot scaled up to reach the view",
         [](World& w) {
             w.far(2).setLocalScale({30, 1, 1});
         },
         true},
        {"a plot moved to a row in view",
         [](World& w) { w.far(1).setParent(w.field->child(std::size_t{0}), false); }, true},
        {"a new sprite in the view under the far row",
         [](World& w) {
             // 40 units wide about x 19, so it runs from -1 to 39 and enters the view though its
             // parents stay outside.
             w.scene.create("sign", &w.far(0)).add<Sprite>("svg:plot_soil").sizeOverride = {4000, 100};
         },
         true},
        {"a label added to a far plot", [](World& w) { w.scene.create("tag", &w.far(0)).add<Label>("far"); },
         false},
        {"the camera moved over the far row",
         [](World& w) {
             // The view is now x 13.6 to 26.4: the far row comes in and the near row goes out,
             // though nothing in either row has changed.
             w.camera->node().setLocalPosition({20, 0, 0});
         },
         true},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        World w;
        const auto before = summary(w.draw());
        w.draw(); // the far row is skipped whole from here on
        c.apply(w);
        // Taken before drawFromScratch(), which wipes the remembered bounds; the other way round,
        // a stale bound could not show up.
        const auto after = summary(w.draw());
        EXPECT_EQ(after, summary(w.drawFromScratch()));
        if (c.shows)
            EXPECT_NE(after, before);
        else
            EXPECT_EQ(after, before);
    }
}

TEST(DrawCulling, HidingShowingAndSwitchingOffSpritesOfASkippedSubtree) {
    World w;
    Node& plot = w.far(0);
    plot.setLocalPosition({-20, 0, 0}); // in view
    Sprite& soil = *plot.get<Sprite>();
    const auto all = summary(w.draw());
    plot.setActive(false);
    EXPECT_EQ(summary(w.draw()).size(), all.size() - 2);
    plot.setActive(true);
    EXPECT_EQ(summary(w.draw()), all);
    soil.setEnabled(false);
    // Switching off the sprite alone leaves the node and its crop in place, so one item goes,
    // where hiding the node took two.
    EXPECT_EQ(summary(w.draw()).size(), all.size() - 1);
    soil.setEnabled(true);
    EXPECT_EQ(summary(w.draw()), all);
}

TEST(DrawCulling, ReparentingChangesTheDrawOrderOfEqualOrders) {
    FrameClock clock;
    Scheduler sched{clock};
    Scene scene{clock, sched};
    PictureLibrary::instance().setArtDirectory(FARM_CONTENT_DIR "/art");
    Node& first = scene.create("first");
    Node& second = scene.create("second");
    first.add<Sprite>("emoji:🌽");
    Node& moving = scene.create("moving", &first);
    moving.add<Sprite>("emoji:🍅");
    second.add<Sprite>("emoji:🥕");
    auto names = [&] {
        DrawList d;
        DrawListBuilder::build(scene, nullptr, d);
        std::vector<std::string> out;
        for (auto& i : d.items) out.push_back(i.picture);
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"emoji:🌽", "emoji:🍅", "emoji:🥕"}));
    moving.setParent(&second);
    EXPECT_EQ(names(), (std::vector<std::string>{"emoji:🌽", "emoji:🥕", "emoji:🍅"}));
    // moving is the only child of second, so this changes nothing by itself; putting second ahead
    // of first is what turns the list round.
    moving.setSiblingIndex(0);
    second.setSiblingIndex(0);
    EXPECT_EQ(names(), (std::vector<std::string>{"emoji:🥕", "emoji:🍅", "emoji:🌽"}));
}
