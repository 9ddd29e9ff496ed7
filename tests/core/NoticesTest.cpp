// The notice table and the notice service: texts by language, one notice at a time, one second each.
#include "core/NoticeTexts.h"
#include "core/ThongBaoController.h"

#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/render/Label.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Build.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace farm;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// --- The notice table ------------------------------------------------------------------------------

TEST(NoticeTable, TheGameFileGivesEveryShownNoticeBothTexts) {
    // Reads the real content file, not a fixture, so a notice number added to kShown without its
    // texts fails here.
    const auto file = NoticeTexts::defaultFile(FARM_CONTENT_DIR);
    NoticeTexts texts = NoticeTexts::load(file);
    EXPECT_THAT(texts.missingShown(), ::testing::IsEmpty());
    for (int id : notice::kShown) {
        const mangThongBao* n = texts.find(id);
        // An ASSERT, because n is dereferenced right after it; a missing entry ends the test
        // instead of crashing it.
        ASSERT_NE(n, nullptr) << id;
        // Both sides written, and really in two languages.
        EXPECT_FALSE(n->VNI.empty()) << id;
        EXPECT_FALSE(n->ENG.empty()) << id;
        // Catches an entry whose one text was copied to both sides, which the checks for empty
        // text would let through.
        EXPECT_NE(n->VNI, n->ENG) << id;
    }
}

TEST(NoticeTable, ReportsTheShownNumbersItLacks) {
    // Number 15 is accepted in a table although it is not among the shown ones. It therefore does
    // not shorten the list of missing numbers: just 0 is taken off, which explains the size minus
    // one below.
    NoticeTexts texts = NoticeTexts::parse(R"({"notices": [{"id": 0, "VNI": "a", "ENG": "b"},
                                                           {"id": 15, "VNI": "c", "ENG": "d"}]})",
                                           "t.json");
    EXPECT_THAT(texts.ids(), ElementsAre(0, 15));
    auto missing = texts.missingShown();
    EXPECT_EQ(missing.size(), notice::kShown.size() - 1);
    // The missing numbers come in the order of kShown, so with 0 present the list starts at 1.
    EXPECT_EQ(missing.front(), 1);
    EXPECT_EQ(missing.back(), notice::kShown.back());
}

TEST(NoticeTable, ABrokenFileNamesFilePathAndReason) {
    struct Case {
        const char* json;
        const char* message;
    };
    // A message is the file, the JSON path from the root "$" and the reason. Some rows also fix
    // the order of the checks: in the last one "VNI" is missing and "VIN" is unknown, and the
    // unknown key is reported, which points straight at the misspelling. A text of spaces alone
    // counts as empty.
    const Case cases[] = {
        {R"([])", "t.json: $: expected an object, got an array"},
        {R"({})", "t.json: $: missing \"notices\""},
        {R"({"notices": {}})", "t.json: $.notices: expected an array, got an object"},
        {R"({"notices": [], "extra": 1})", "t.json: $.extra: unknown key (the file holds only \"notices\")"},
        {R"({"notices": [3]})", "t.json: $.notices[0]: expected an object, got a whole number"},
        {R"({"notices": [{"VNI": "a", "ENG": "b"}]})", "t.json: $.notices[0]: missing \"id\""},
        {R"({"notices": [{"id": "1", "VNI": "a", "ENG": "b"}]})",
         "t.json: $.notices[0].id: expected a whole number, got a text"},
        {R"({"notices": [{"id": 1.5, "VNI": "a", "ENG": "b"}]})",
         "t.json: $.notices[0].id: expected a whole number, got a fractional number"},
        {R"({"notices": [{"id": -1, "VNI": "a", "ENG": "b"}]})",
         "t.json: $.notices[0].id: notice number -1 is outside 0 to 999"},
        {R"({"notices": [{"id": 2, "VNI": "a", "ENG": "b"}, {"id": 2, "VNI": "c", "ENG": "d"}]})",
         "t.json: $.notices[1].id: notice number 2 is already given at $.notices[0]"},
        {R"({"notices": [{"id": 0, "VNI": "a"}]})", "t.json: $.notices[0]: missing \"ENG\""},
        {R"({"notices": [{"id": 0, "VNI": null, "ENG": "b"}]})",
         "t.json: $.notices[0].VNI: expected a text, got null"},
        {R"({"notices": [{"id": 0, "VNI": "a", "ENG": "  "}]})",
         "t.json: $.notices[0].ENG: the text is empty"},
        {R"({"notices": [{"id": 0, "VIN": "a", "ENG": "b"}]})",
         "t.json: $.notices[0].VIN: unknown key (a notice has \"id\", \"VNI\" and \"ENG\")"},
    };
    for (const Case& c : cases) {
        try {
            NoticeTexts::parse(c.json, "t.json");
            // ADD_FAILURE records the failure without leaving the test, so the remaining rows
            // still run; FAIL would stop at the first one.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const NoticeTextsError& e) { EXPECT_STREQ(e.what(), c.message) << c.json; }
    }
}

TEST(NoticeTable, InvalidJsonGivesLineAndColumn) {
    try {
        // Lines and columns count from 1. On the second line the two spaces, `{"id": 0` and the
        // first comma fill columns 1 to 11, so the second comma, where parsing breaks, is column
        // 12.
        NoticeTexts::parse("{\"notices\": [\n  {\"id\": 0,, }\n]}", "t.json");
        FAIL() << "accepted invalid JSON";
    } catch (const NoticeTextsError& e) {
        EXPECT_EQ(e.file(), "t.json");
        EXPECT_EQ(e.jsonPath(), "$");
        // Just the beginning is compared, since what follows the position is the JSON library's
        // own wording. The path is "$" because no document was built in which a place could be
        // named.
        EXPECT_THAT(e.reason(), StartsWith("not valid JSON at line 2, column 12: "));
    }
    try {
        // 1e400 is well-formed JSON but exceeds the range of a double, about 1.8e308. It takes
        // another way through the error handling, and the reason carries no line or column.
        NoticeTexts::parse("{\"notices\": [{\"id\": 1e400}]}", "t.json");
        FAIL() << "accepted 1e400";
    } catch (const NoticeTextsError& e) {
        EXPECT_EQ(e.reason(), "not valid JSON: number overflow parsing '1e400'");
    }
}

TEST(NoticeTable, AMissingFileIsNamed) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "no-such-dir" / "notices.json";
    try {
        NoticeTexts::load(file);
        FAIL() << "loaded a missing file";
    } catch (const NoticeTextsError& e) {
        EXPECT_EQ(e.file(), file.string());
        EXPECT_EQ(e.reason(), "cannot open the file");
    }
}

// --- The notice service ----------------------------------------------------------------------------

constexpr const char* kTexts = R"({"notices": [
    {"id": 0, "VNI": "Không đủ vàng!", "ENG": "Not enough coins!"},
    {"id": 7, "VNI": "Máng ăn đã đầy!", "ENG": "The feeding queue is full!"},
    {"id": 12, "VNI": "Cấp độ của bạn chưa đủ!", "ENG": "Your level is too low!"}]})";

// The order of the members matters, as they are built from top to bottom: the engine takes the
// store and the device, the canvas lives in the engine's scene, and the controller is handed the
// address of shownIds, which must exist before it. Each test gets a fresh set.
struct NoticeWorld : ::testing::Test {
    MemoryStore store;
    FakeDeviceClock device{{}, "vi"};
    Engine engine{store, device};
    Node& canvas = Canvas::createScreen(engine.scene(), "Canvas", 0);
    std::vector<int> shownIds; // the numbers of the notices shown, newest last
    ThongBaoController& controller =
        ThongBaoController::create(engine, canvas, NoticeTexts::parse(kTexts, "notices.json"), &shownIds);

    // Turns seconds into frames of 1/60 s. Adding 0.5 before the cast rounds to the nearest frame,
    // so a product a hair under 42 still gives 42 frames, not 41: 0.95 s is 57 frames, 1.05 s is
    // 63.
    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) engine.frame(1.0 / 60);
    }
    // Searches from the scene root, because world notices hang directly under the root and
    // interface notices under the controller. It finds them by name, independently of obj(), so a
    // notice left behind by a replacement would show up.
    std::vector<Node*> notices() {
        std::vector<Node*> out;
        engine.scene().walk(engine.scene().root(), true, [&](Node& n) {
            if (n.name() == ThongBaoController::kNoticeName) out.push_back(&n);
            return true;
        });
        return out;
    }
    // The text sits in a Label on the notice's first child. Each step tolerates null and ends in
    // "<no label>", so a missing notice gives a readable mismatch instead of a crash.
    static std::string textOf(Node* notice) {
        Node* text = notice ? notice->child(0) : nullptr;
        Label* l = text ? text->get<Label>() : nullptr;
        return l ? l->text : "<no label>";
    }
};

TEST_F(NoticeWorld, TheControllerIsTheInstanceFromCreationUntilItGoes) {
    EXPECT_EQ(ThongBaoController::instance, &controller);
    EXPECT_EQ(controller.node().name(), "ThongBaoController");
    EXPECT_EQ(controller.node().parent(), &canvas);
    // The static pointer must be cleared along with the node, or later callers would reach a
    // destroyed controller through it.
    engine.scene().destroy(controller.node());
    EXPECT_EQ(ThongBaoController::instance, nullptr);
}

TEST_F(NoticeWorld, AnInterfaceNoticeShowsForOneSecondThenGoes) {
    controller.ThongBaoCanvas(0);
    Node* shown = controller.obj();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->parent(), &controller.node());
    EXPECT_EQ(shown->name(), "hieuUngTB");
    EXPECT_EQ(textOf(shown), "Không đủ vàng!");
    EXPECT_EQ(engine.scene().findPath("hieuUngTB/Text"), shown->child(0));
    EXPECT_THAT(shownIds, ElementsAre(0));

    // 57 frames lie inside the notice's second; the 6 run further down bring it to 63 frames, 1.05
    // s, just past its end. The margins keep the check independent of the exact frame on which it
    // goes.
    run(0.95);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_TRUE(notices()[0]->activeInHierarchy());
    EXPECT_EQ(notices()[0]->localScale(), (Vec3{1, 1, 1})); // the pop-in has settled at scale 1
    run(0.1);
    EXPECT_TRUE(notices().empty());
    EXPECT_EQ(controller.obj(), nullptr);
}

TEST_F(NoticeWorld, AWorldNoticeStandsAtItsPointAboveTheFarm) {
    controller.ThongBao({3.5f, -2}, 7);
    Node* shown = controller.obj();
    ASSERT_NE(shown, nullptr);
    // Unlike an interface notice it does not hang under the controller but under the scene root
    // with a world canvas of its own, so the point passed in is its position in the farm.
    EXPECT_EQ(shown->parent(), &engine.scene().root());
    EXPECT_EQ(shown->position(), (Vec3{3.5f, -2, 0}));
    auto* c = shown->get<Canvas>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->mode, Canvas::Mode::World);
    // Its place in the stacking order: over the seed icon and the dragged tools on the same layer.
    EXPECT_EQ(c->order, stackPlace(StackLayer::WorldNotice).order);
    EXPECT_GT(c->order, stackPlace(StackLayer::DraggedIcon).order);
    EXPECT_EQ(c->layer, "canvas");
    EXPECT_EQ(textOf(shown), "Máng ăn đã đầy!");
    run(1.05);
    EXPECT_TRUE(notices().empty());
}

TEST_F(NoticeWorld, AnEnglishDeviceShowsTheEnglishText) {
    // The controller was created while the device was Vietnamese, so the language has to be looked
    // up when a notice is shown, not once at creation.
    device.setLanguage("en");
    controller.ThongBaoCanvas(12);
    EXPECT_EQ(textOf(controller.obj()), "Your level is too low!");
    controller.ThongBao({0, 0}, 0);
    EXPECT_EQ(textOf(controller.obj()), "Not enough coins!");
}

// Timeline: the first notice appears at 0 s and the second at 0.5 s. At 1.2 s the first one's
// second has passed and the second must still stand; at 1.55 s its own, ending at 1.5 s, is over
// too. A removal must therefore be tied to its own notice, not to whichever is current when the
// time runs out.
TEST_F(NoticeWorld, ASecondNoticeWithinTheSecondReplacesTheFirstAndGetsItsOwnSecond) {
    controller.ThongBaoCanvas(0);
    run(0.5);
    controller.ThongBao({1, 1}, 7);
    // No frame runs between the call and this count, so the old notice must already be gone when
    // ThongBao returns.
    auto shown = notices();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(textOf(shown[0]), "Máng ăn đã đầy!");
    EXPECT_EQ(shown[0], controller.obj());

    // The first notice's second runs out here; it must not take the second notice with it.
    run(0.7);
    shown = notices();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(textOf(shown[0]), "Máng ăn đã đầy!");
    run(0.35);
    EXPECT_TRUE(notices().empty());
    EXPECT_THAT(shownIds, ElementsAre(0, 7));
}

// Four calls without a frame between them, mixing both kinds of notice. Each replaces the one
// before, yet each number is logged, 12 twice, because the log records what was shown and not what
// is still visible.
TEST_F(NoticeWorld, OnlyTheNewestOfARapidRunIsVisible) {
    controller.ThongBaoCanvas(0);
    controller.ThongBaoCanvas(12);
    controller.ThongBao({2, 0}, 7);
    controller.ThongBaoCanvas(12);
    engine.frame(1.0 / 60);
    auto shown = notices();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->parent(), &controller.node());
    EXPECT_EQ(textOf(shown[0]), "Cấp độ của bạn chưa đủ!");
    int texts = 0;
    // Counts the texts really drawn, which would reveal an older notice still being painted even
    // if it were no longer found by name.
    for (auto& item : engine.drawList().items) texts += item.kind == DrawItem::Kind::Text;
    EXPECT_EQ(texts, 1);
    EXPECT_THAT(shownIds, ElementsAre(0, 12, 7, 12));
}

TEST_F(NoticeWorld, ANumberWithoutTextShowsNothingAndKeepsTheCurrentNotice) {
    controller.ThongBaoCanvas(0);
    // kTexts has no entry 15. The lookup has to come before the current notice is removed,
    // otherwise an unknown number would blank the screen; it is not logged either.
    controller.ThongBaoCanvas(15);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(textOf(controller.obj()), "Không đủ vàng!");
    EXPECT_THAT(shownIds, ElementsAre(0));
}

TEST_F(NoticeWorld, AnInterfaceNoticeDrawsAbovePanelsOpenedAfterTheService) {
    // The dialog joins the canvas after the controller, so by order of creation alone it would be
    // painted over the notice.
    Node& dialog = ui::panel(canvas, "DialogShop", {900, 600}, "svg:panel_frame");
    ui::label(dialog, "Title", "Shop", 30, Color::white(), HAlign::Center, {300, 60});
    controller.ThongBaoCanvas(0);
    engine.frame(1.0 / 60);
    const auto& items = engine.drawList().items;
    // Later entries of the draw list are painted on top, so positions can be compared. -1 means
    // not found and is ruled out first; otherwise a panel that was never drawn would let the
    // comparison pass.
    int panelAt = -1, noticeAt = -1;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (items[i].picture == "svg:panel_frame") panelAt = i;
        if (items[i].text == "Không đủ vàng!") noticeAt = i;
    }
    ASSERT_GE(panelAt, 0);
    ASSERT_GE(noticeAt, 0);
    EXPECT_GT(noticeAt, panelAt);
}

TEST(NoticeService, NeedsAScreenCanvas) {
    MemoryStore store;
    FakeDeviceClock device({}, "vi");
    Engine engine(store, device);
    // This node has no screen canvas, which is the one thing create() can object to here: the
    // empty table is acceptable, as missing texts merely show nothing.
    Node& loose = engine.scene().create("Loose");
    EXPECT_THROW(ThongBaoController::create(engine, loose, NoticeTexts{}), std::invalid_argument);
}

} // namespace
