// Builders: named nodes in the order made, with the sizes asked for; placement and rows and columns.
#include "UiFixture.h"

#include "platform/ui/Build.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace farm;
using namespace farm::testing;

namespace {

// A small sale panel as game code would write it. Children of "DialogBan": 0 Title, 1 Icon,
// 2 btnClose (child 0 Caption), 3 slider, 4 list.
Node& salePanel(UiWorld& w) {
    Node& p = ui::panel(*w.canvas, "DialogBan", {640, 440}, "svg:panel_frame");
    ui::label(p, "Title", "Bán hàng", 36, Color::white(), HAlign::Left, {400, 60});
    ui::image(p, "Icon", "emoji:🌽");
    // Empty braces for the size ask for the picture's native size.
    Button& close = ui::button(p, "btnClose", "svg:btn_close", {}, [] {});
    ui::label(close.node(), "Caption", "X", 30);
    ui::slider(p, "slider", {300, 24}, 0, 10, 1, true);
    ui::scrollList(p, "list", {500, 200}, Axis::Horizontal);
    return p;
}

} // namespace

TEST(Build, MakesNamedNodesInOrderWithTheirSizes) {
    UiWorld w;
    salePanel(w);
    struct Expect {
        const char* path;
        Vec2 size;
    };
    // The paths mix names and child indices on purpose: an index finds the right node only if the
    // children were added in the order of the calls.
    const std::vector<Expect> expected = {
        {"DialogBan", {640, 440}},
        {"DialogBan/Title", {400, 60}},
        {"DialogBan/1", {72, 72}},        // Icon, the emoji's native size
        {"DialogBan/btnClose", {72, 72}}, // the art's native size
        {"DialogBan/2/0", {72, 72}},      // Caption fills its button
        {"DialogBan/slider", {300, 24}},
        {"DialogBan/slider/Fill", {300, 24}},
        {"DialogBan/slider/Knob", {48, 48}},
        {"DialogBan/4", {500, 200}}, // list
        {"DialogBan/list/Viewport", {500, 200}},
    };
    for (const Expect& e : expected) {
        Node* n = w.scene.findPath(e.path);
        ASSERT_NE(n, nullptr) << e.path;
        ASSERT_NE(n->get<UiRect>(), nullptr) << e.path;
        EXPECT_EQ(n->get<UiRect>()->size(), e.size) << e.path;
    }
    EXPECT_EQ(w.scene.findPath("DialogBan/1")->name(), "Icon");
    EXPECT_EQ(w.scene.findPath("DialogBan/4/0/0")->name(), "Content");
    EXPECT_EQ(w.scene.findPath("DialogBan/Title")->get<Label>()->halign, HAlign::Left);
    EXPECT_EQ(w.scene.findPath("DialogBan/slider")->get<Slider>()->value(), 1);
    EXPECT_EQ(w.scene.findPath("DialogBan")->get<Image>()->picture, "svg:panel_frame");
    // Elements start centred on their parent.
    EXPECT_EQ(screenRectOf(*w.scene.find("Title")), (RectF{440, 330, 400, 60}));
}

TEST(Build, PlacesElementsOnThePointsOfTheirParent) {
    struct Case {
        ui::Anchor anchor;
        Vec2 offset;
        RectF expect; // the panel spans x 320 .. 960, y 140 .. 580
    };
    // The element's own matching point is laid on the parent's, then moved by the offset, with y
    // pointing up. For TopRight, x is 960 - 72 - 20 = 868 and y is 580 - 72 - 20 = 488. For
    // Bottom, x is centred at 640 - 36 = 604 and y is 140 + 10 = 150.
    const std::vector<Case> cases = {
        {ui::Anchor::TopRight, {-20, -20}, {868, 488, 72, 72}},
        {ui::Anchor::TopLeft, {0, 0}, {320, 508, 72, 72}},
        {ui::Anchor::Bottom, {0, 10}, {604, 150, 72, 72}},
        {ui::Anchor::Left, {15, 0}, {335, 324, 72, 72}},
        {ui::Anchor::Center, {0, 0}, {604, 324, 72, 72}},
    };
    for (const Case& c : cases) {
        UiWorld w;
        Node& p = ui::panel(*w.canvas, "panel", {640, 440});
        Node& b = ui::button(p, "btnClose", "svg:btn_close", {}, [] {}).node();
        ui::place(b, c.anchor, c.offset);
        EXPECT_EQ(screenRectOf(b), c.expect) << static_cast<int>(c.anchor);
    }
    UiWorld w;
    Node& p = ui::panel(*w.canvas, "panel", {640, 440});
    Node& back = ui::panel(p, "shade", {10, 10});
    // Stretching replaces the 10 x 10 size by the parent's less 20 on every side: x 320 + 20, y
    // 140 + 20, width 640 - 40, height 440 - 40.
    ui::stretch(back, 20);
    EXPECT_EQ(screenRectOf(back), (RectF{340, 160, 600, 400}));
}

TEST(Build, PlacingAnElementKeepsItsChildrenInsideIt) {
    UiWorld w;
    // The value equals the maximum, so the knob belongs at the right end of the track, where a
    // knob left behind by the move would show most clearly.
    Slider& s = ui::slider(*w.canvas, "slider", {300, 24}, 0, 10, 10, true);
    ui::place(s.node(), ui::Anchor::BottomLeft, {24, 36});
    EXPECT_EQ(screenRectOf(s.node()), (RectF{24, 36, 300, 24}));
    EXPECT_EQ(screenRectOf(*s.node().child("Fill")), (RectF{24, 36, 300, 24}));
    RectF knob = screenRectOf(*s.node().child("Knob"));
    // The knob is centred on the end of the track, 24 + 300 = 324, so half of it sticks out past
    // the slider. Its height centre is 36 + 12 = 48.
    EXPECT_FLOAT_EQ(knob.x + knob.w / 2, 324) << "the knob stays at the value's end of the track";
    EXPECT_FLOAT_EQ(knob.y + knob.h / 2, 48);
}

TEST(Build, RowsAndColumnsLineUpTheirChildren) {
    UiWorld w;
    // A 600 x 100 row centred on screen (x 340 .. 940): a run of 3 x 100 + 2 x 20 = 340, centred.
    LayoutGroup& buttons = ui::row(*w.canvas, "buttons", {600, 100}, 20, {}, Align::Center);
    for (const char* name : {"btnYes", "btnNo", "btnRotate"}) ui::group(buttons.node(), name, {100, 50});
    // Chrome hung on the row's corner is passed over and stays where it was hung.
    Node& corner = ui::group(buttons.node(), "btnClose", {84, 84});
    // The mark has to be there before apply() runs. Counted as a fourth child, the corner would
    // lengthen the run from 340 to 340 + 20 + 84 = 444 and shift the buttons.
    corner.add<LayoutIgnore>();
    ui::place(corner, ui::Anchor::TopRight, {20, 20});
    // apply() both places the children and returns the length of the run, without the free space
    // around it. The first button then starts at 340 + (600 - 340) / 2 = 470 and each next one 120
    // further.
    EXPECT_FLOAT_EQ(buttons.apply(), 340);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(screenRectOf(*buttons.node().child(i)), (RectF{470 + 120.f * i, 335, 100, 50})) << i;
    // The row's top right corner is (940, 410), so the corner node sits at 940 - 84 + 20 = 876 and
    // 410 - 84 + 20 = 346, partly outside the row.
    EXPECT_EQ(screenRectOf(corner), (RectF{876, 346, 84, 84}));

    // A 300 x 400 column (x 490 .. 790, y 160 .. 560), rows pushed to the bottom, kept left.
    LayoutGroup& col = ui::column(*w.canvas, "rows", {300, 400}, 10, {10, 0, 0, 5}, Align::End, Align::Start);
    for (int i = 0; i < 3; ++i) ui::group(col.node(), "row" + std::to_string(i), {100, 40});
    // The first child stays on top although the run is pushed down: the last row rests on the
    // bottom padding at 160 + 5 = 165, and each earlier one is 40 + 10 = 50 higher. The left
    // padding gives x 490 + 10 = 500.
    col.apply();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(screenRectOf(*col.node().child(i)), (RectF{500, 165 + 50.f * (2 - i), 100, 40})) << i;
}

TEST(Build, RejectsNamelessOrUnsizableElements) {
    UiWorld w;
    EXPECT_THROW(ui::group(*w.canvas, "", {10, 10}), std::invalid_argument);
    EXPECT_THROW(ui::group(*w.canvas, "neg", {-1, 10}), std::invalid_argument);
    // The zero stands where the other labels pass their text size, such as 36 or 30.
    EXPECT_THROW(ui::label(*w.canvas, "txt", "a", 0), std::invalid_argument);
    // A try block is used because the message matters too: it must name both the picture and the
    // element, so that a wrong picture name can be traced to its place. FAIL() returns from the
    // test and throws nothing, so the handler below does not catch it.
    try {
        ui::image(*w.canvas, "Icon", "svg:no_such_art");
        FAIL() << "an image without size or art must not be made";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("svg:no_such_art"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Icon"), std::string::npos) << e.what();
    }
    // Made by the scene and not by a builder, this node was given no size or rectangle, so it can
    // be neither placed nor arranged.
    Node& bare = w.scene.create("bare", w.canvas);
    EXPECT_THROW(ui::place(bare, ui::Anchor::Top), std::invalid_argument);
    // std::invalid_argument derives from std::logic_error, so this check accepts either type,
    // while the one before it accepts only the narrower one.
    EXPECT_THROW(LayoutGroup::arrange(bare, Axis::Vertical, 0, {}), std::logic_error);
}
