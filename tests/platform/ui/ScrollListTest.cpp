// Scroll lists: item layout in lines and grids, clamped dragging, gliding, scrolling to an item, and drags
// that begin on items.
#include "UiFixture.h"

#include "platform/render/Renderable.h"
#include "platform/ui/Build.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace farm;
using namespace farm::testing;

namespace {

// A list centred on the screen with `count` card buttons of `itemSize`; taps are counted per card.
struct ListWorld : UiWorld {
    ScrollList* list = nullptr;
    std::vector<int> clicks;
    ListWorld(Axis axis, Vec2 size, Vec2 itemSize, int count, float spacing, Padding padding,
              int perLine = 1) {
        list = &ui::scrollList(*canvas, "list", size, axis, spacing, padding);
        list->perLine = perLine;
        clicks.assign(count, 0);
        for (int i = 0; i < count; ++i)
            ui::button(list->content(), "item" + std::to_string(i), "svg:card", itemSize,
                       [this, i] { ++clicks[i]; });
        list->layout();
    }
    Button& item(int i) { return *list->content().child(i)->get<Button>(); }
    RectF itemRect(int i) { return screenRectOf(*list->content().child(i)); }
    void drag(Vec2 delta) { list->onPointerDrag(at({640, 360}, delta, true)); }
};

// 8 cards of 100 x 50 in a 200 x 300 column (screen y 210 .. 510): 10 + 8 * 50 + 7 * 8 + 6 = 472
// long, so it scrolls by at most 172.
ListWorld column() {
    return ListWorld(Axis::Vertical, {200, 300}, {100, 50}, 8, 8, {0, 0, 10, 6});
}
// 6 cards of 80 x 60 in a 300 x 100 row (screen x 490 .. 790): 12 + 6 * 80 + 5 * 5 + 12 = 529 long.
ListWorld row() {
    return ListWorld(Axis::Horizontal, {300, 100}, {80, 60}, 6, 5, Padding::symmetric(12, 0));
}

// A grid of cards of 100 x 80, three to a row, in a 400 x `height` column centred on screen
// (x 440 .. 840, top at 360 + height / 2): the block of 3 x 100 + 2 x 10 = 320 is centred in the
// 390 left between the side paddings, so the columns start at x 480, 590 and 700.
ListWorld grid(int count, float height = 300) {
    return ListWorld(Axis::Vertical, {400, height}, {100, 80}, count, 10, {5, 5, 10, 6}, 3);
}

} // namespace

TEST(ScrollList, GridFillsRowsLeftToRightAndSizesTheContentToTheRows) {
    struct Case {
        int count;
        float length;              // 10 + rows x 80 + (rows - 1) x 10 + 6
        std::vector<Vec2> corners; // each card's bottom-left corner on screen (y up)
    };
    const std::vector<Case> cases = {
        {0, 16, {}},
        {1, 96, {{480, 420}}},
        {3, 96, {{480, 420}, {590, 420}, {700, 420}}},
        {4, 186, {{480, 420}, {590, 420}, {700, 420}, {480, 330}}},
    };
    for (const Case& c : cases) {
        ListWorld w = grid(c.count);
        EXPECT_FLOAT_EQ(w.list->contentLength(), c.length) << c.count << " cards";
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(w.itemRect(i), (RectF{c.corners[i].x, c.corners[i].y, 100, 80}))
                << "card " << i << " of " << c.count;
    }

    // A horizontal grid fills columns top to bottom: 2 cards of 60 x 80 to a column in a 300 x 200
    // row (x 490 .. 790, y 260 .. 460), the 2 x 80 + 10 block centred across, 12 padding each end.
    struct RowCase {
        int count;
        float length;
        std::vector<Vec2> corners;
    };
    const std::vector<RowCase> rowCases = {
        {0, 24, {}},
        {1, 84, {{502, 365}}},
        {2, 84, {{502, 365}, {502, 275}}},
        {3, 154, {{502, 365}, {502, 275}, {572, 365}}},
    };
    for (const RowCase& c : rowCases) {
        ListWorld w(Axis::Horizontal, {300, 200}, {60, 80}, c.count, 10, Padding::symmetric(12, 0), 2);
        EXPECT_FLOAT_EQ(w.list->contentLength(), c.length) << c.count << " cards in columns";
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(w.itemRect(i), (RectF{c.corners[i].x, c.corners[i].y, 60, 80}))
                << "card " << i << " of " << c.count << " in columns";
    }
}

TEST(ScrollList, GridSkipsHiddenCardsAndKeepsColumnsUnderEachOther) {
    ListWorld w = grid(7);
    w.list->content().child(1)->setActive(false);
    w.list->layout();
    // The six shown cards close up: 2, 3 move one place back, 4 wraps to the second row.
    EXPECT_EQ(w.itemRect(0), (RectF{480, 420, 100, 80}));
    EXPECT_EQ(w.itemRect(2), (RectF{590, 420, 100, 80}));
    EXPECT_EQ(w.itemRect(3), (RectF{700, 420, 100, 80}));
    EXPECT_EQ(w.itemRect(4), (RectF{480, 330, 100, 80}));
    EXPECT_EQ(w.itemRect(6), (RectF{700, 330, 100, 80}));
    EXPECT_FLOAT_EQ(w.list->contentLength(), 186);

    // A row is as tall as its tallest card, and a narrower card sits in the middle of its column.
    w.list->content().child(1)->setActive(true);
    w.list->content().child(2)->get<UiRect>()->setSize({60, 120});
    w.list->layout();
    EXPECT_EQ(w.itemRect(2), (RectF{720, 380, 60, 120}));
    EXPECT_EQ(w.itemRect(3), (RectF{480, 290, 100, 80})); // the second row starts 130 lower
    EXPECT_FLOAT_EQ(w.list->contentLength(), 10 + 120 + 10 + 80 + 10 + 80 + 6);

    w.list->perLine = 0;
    EXPECT_THROW(w.list->layout(), std::invalid_argument);
}

TEST(ScrollList, GridScrollsToTheRowOfACard) {
    // 12 cards in 4 rows: 10 + 4 x 80 + 3 x 10 + 6 = 366 long in a 200 tall list (y 260 .. 460).
    ListWorld w = grid(12, 200);
    EXPECT_FLOAT_EQ(w.list->maxOffset(), 166);
    w.list->scrollTo(5); // the last card of the second row
    EXPECT_FLOAT_EQ(w.list->contentOffset(), 90);
    for (int i = 3; i < 6; ++i) EXPECT_FLOAT_EQ(w.itemRect(i).y + 80, 450) << "card " << i;
    w.list->scrollTo(2); // back to the first row
    EXPECT_FLOAT_EQ(w.list->contentOffset(), 0);
    w.list->scrollTo(10); // the last row cannot reach the top
    EXPECT_FLOAT_EQ(w.list->contentOffset(), 166);
    EXPECT_THROW(w.list->scrollTo(12), std::out_of_range);
}

TEST(ScrollList, BuildsAClippedViewportWithTheContentInside) {
    ListWorld w = column();
    Node& n = w.list->node();
    ASSERT_EQ(n.childCount(), 1u);
    EXPECT_EQ(&w.list->viewport(), n.findPath("Viewport"));
    EXPECT_EQ(&w.list->content(), n.findPath("Viewport/Content"));
    EXPECT_NE(w.list->viewport().get<ClipRect>(), nullptr);
    EXPECT_EQ(screenRectOf(w.list->viewport()), (RectF{540, 210, 200, 300}));
    EXPECT_FLOAT_EQ(w.list->contentLength(), 472);
    EXPECT_FLOAT_EQ(w.list->maxOffset(), 172);
}

TEST(ScrollList, LaysItemsOutFromTheStartEdgeWithSpacingAndPadding) {
    ListWorld col = column();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(col.itemRect(i), (RectF{590, 500 - 58.f * i - 50, 100, 50})) << "column item " << i;
    ListWorld r = row();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(r.itemRect(i), (RectF{502 + 85.f * i, 330, 80, 60})) << "row item " << i;

    // Hidden items leave no gap once laid out again.
    col.list->content().child(1)->setActive(false);
    col.list->layout();
    EXPECT_EQ(col.itemRect(2), (RectF{590, 500 - 58.f - 50, 100, 50}));
    EXPECT_FLOAT_EQ(col.list->contentLength(), 472 - 58);
}

TEST(ScrollList, DraggingMovesTheContentWithThePointerWithinItsEnds) {
    struct Case {
        const char* name;
        bool vertical;
        std::vector<Vec2> drags;
        float offset;
    };
    const std::vector<Case> cases = {
        {"column up shows later items", true, {{0, 30}, {5, 20}}, 50},
        {"column down from the start stays", true, {{0, -40}}, 0},
        {"column past the end stops there", true, {{0, 150}, {0, 150}}, 172},
        {"column back from the end", true, {{0, 400}, {0, -72}}, 100},
        {"row left shows later items", false, {{-30, 0}, {-10, 8}}, 40},
        {"row right from the start stays", false, {{25, 0}}, 0},
        {"row past the end stops there", false, {{-600, 0}}, 229},
    };
    for (const Case& c : cases) {
        ListWorld w = c.vertical ? column() : row();
        RectF first = w.itemRect(0);
        for (Vec2 d : c.drags) w.drag(d);
        w.list->endDrag();
        EXPECT_FLOAT_EQ(w.list->contentOffset(), c.offset) << c.name;
        RectF moved = w.itemRect(0);
        if (c.vertical)
            EXPECT_FLOAT_EQ(moved.y - first.y, c.offset) << c.name;
        else
            EXPECT_FLOAT_EQ(first.x - moved.x, c.offset) << c.name;
    }
}

TEST(ScrollList, ContentShorterThanTheViewportDoesNotScroll) {
    ListWorld w(Axis::Vertical, {200, 300}, {100, 50}, 3, 8, {});
    EXPECT_FLOAT_EQ(w.list->maxOffset(), 0);
    w.drag({0, 80});
    EXPECT_FLOAT_EQ(w.list->contentOffset(), 0);
    w.list->scrollTo(2);
    EXPECT_FLOAT_EQ(w.list->contentOffset(), 0);
}

TEST(ScrollList, FollowsTheFingerUnderAScaledPanel) {
    UiWorld w;
    Node& panel = ui::panel(*w.canvas, "panel", {600, 600});
    panel.setLocalScale({0.5f, 0.5f, 1});
    ScrollList& list = ui::scrollList(panel, "list", {200, 300}, Axis::Vertical, 0);
    for (int i = 0; i < 10; ++i) ui::group(list.content(), "row" + std::to_string(i), {200, 100});
    list.layout();
    float before = screenRectOf(*list.content().child(0)).y;
    list.onPointerDrag(at({640, 360}, {0, 30}, true));
    EXPECT_FLOAT_EQ(list.contentOffset(), 60); // 30 screen units are 60 of the half-size list's
    EXPECT_FLOAT_EQ(screenRectOf(*list.content().child(0)).y - before, 30);
}

TEST(ScrollList, ScrollToPutsTheItemAtTheStartEdge) {
    ListWorld w = column();
    w.list->scrollTo(2);
    EXPECT_FLOAT_EQ(w.list->contentOffset(), 116);
    // The item sits where the first one sat, padding kept.
    EXPECT_FLOAT_EQ(w.itemRect(2).y + 50, 500);
    w.list->scrollTo(7); // the last items cannot reach the top: the list stops at its end
    EXPECT_FLOAT_EQ(w.list->contentOffset(), 172);
    w.list->scrollTo(0);
    EXPECT_FLOAT_EQ(w.list->contentOffset(), 0);
    EXPECT_THROW(w.list->scrollTo(8), std::out_of_range);

    ListWorld r = row();
    r.list->scrollTo(1);
    EXPECT_FLOAT_EQ(r.list->contentOffset(), 85);
    EXPECT_FLOAT_EQ(r.itemRect(1).x, 502);
}

// What the router does with a press on a card: down to the card's button, drags to the nearest
// component up the parents that takes drags, a click only when the press never became a drag.
TEST(ScrollList, APressOnAnItemThatTurnsIntoADragScrollsInsteadOfClicking) {
    ListWorld w = column();
    Button& card = w.item(1);
    ASSERT_FALSE(card.wantsDrag());
    ASSERT_TRUE(w.list->wantsDrag());
    const PointerEvent press = at({640, 420});

    card.onPointerDown(press);
    EXPECT_EQ(card.state(), Button::State::Pressed);
    w.list->onPointerDrag(at({640, 432}, {0, 12}, true));
    w.list->onPointerDrag(at({640, 452}, {0, 20}, true));
    EXPECT_EQ(card.state(), Button::State::Normal); // the scroll took the press over
    card.onPointerUp(at({640, 452}));
    w.list->onPointerUp(at({640, 452}));
    EXPECT_FLOAT_EQ(w.list->contentOffset(), 32);
    EXPECT_FALSE(w.list->dragging());
    EXPECT_EQ(w.clicks, std::vector<int>(8, 0));

    // A plain tap on the same card still clicks it.
    card.onPointerDown(press);
    card.onPointerUp(press);
    card.onPointerClick(press);
    EXPECT_EQ(w.clicks[1], 1);
    EXPECT_FLOAT_EQ(w.list->contentOffset(), 32);
}

TEST(ScrollList, GlidesAfterAFlickSlowsDownAndStopsAtTheEnd) {
    ListWorld w = column();
    const float dt = 1.f / 60;
    for (int i = 0; i < 6; ++i) { // 3 units a frame: 180 units a second
        w.drag({0, 3});
        w.list->update(dt);
    }
    w.list->endDrag();
    const float released = w.list->contentOffset();
    EXPECT_FLOAT_EQ(released, 18);
    EXPECT_GT(w.list->velocity(), 100);

    float lastSpeed = w.list->velocity();
    float lastOffset = released;
    for (int i = 0; i < 30; ++i) {
        w.list->update(dt);
        EXPECT_GT(w.list->contentOffset(), lastOffset);
        EXPECT_LT(w.list->velocity(), lastSpeed);
        lastOffset = w.list->contentOffset();
        lastSpeed = w.list->velocity();
    }
    // A press catches the gliding list.
    w.list->onPointerDown(at({640, 360}));
    EXPECT_EQ(w.list->velocity(), 0);
    w.list->update(dt);
    EXPECT_FLOAT_EQ(w.list->contentOffset(), lastOffset);

    // A hard flick glides to the end and stops there.
    for (int i = 0; i < 3; ++i) {
        w.drag({0, 20});
        w.list->update(dt);
    }
    w.list->endDrag();
    for (int i = 0; i < 600 && w.list->velocity() != 0; ++i) w.list->update(dt);
    EXPECT_FLOAT_EQ(w.list->contentOffset(), 172);
    EXPECT_EQ(w.list->velocity(), 0);
}

TEST(ScrollList, WithoutInertiaStopsWhereReleased) {
    ListWorld w = column();
    w.list->inertia = false;
    for (int i = 0; i < 4; ++i) {
        w.drag({0, 5});
        w.list->update(1.f / 60);
    }
    w.list->endDrag();
    for (int i = 0; i < 10; ++i) w.list->update(1.f / 60);
    EXPECT_FLOAT_EQ(w.list->contentOffset(), 20);
}

TEST(ScrollList, RejectsPartsThatDoNotNest) {
    UiWorld w;
    Node& n = ui::group(*w.canvas, "list", {100, 100});
    auto& list = n.add<ScrollList>();
    EXPECT_THROW(list.content(), std::logic_error);
    Node& a = ui::group(n, "a", {10, 10});
    Node& b = ui::group(n, "b", {10, 10});
    EXPECT_THROW(list.setParts(a, b), std::invalid_argument);
}
