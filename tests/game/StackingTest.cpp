// The farm screen draws in one stacking order: read off the frame's draw list, what a player sees
// on top is what the order says (a notice over the seed icon, the quit dialog over every panel,
// the tutorial's hand whole over the seed list), and nothing that sowing hides holds a notice.
#include "core/FarmParts.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/ThongBaoController.h"
#include "farming/DialogHatGiong.h"
#include "game/FarmScreen.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryStore.h"
#include "shell/btnSetting.h"
#include "support/FarmTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace farm;
using namespace farm::testing;

namespace {

const std::string kFirstCard = "DialogHatGiong/dialog/list/Viewport/Content/item0";

struct Stacking : FarmTest {
    void SetUp() override {
        screen->addShell = buildShell;
        build();
        step(0.5);
    }
    void leaveTutorial() {
        store.remove(keys::huongdan());
        Manager::instance->UnlockCam();
    }
    DrawList draw() {
        DrawList list;
        DrawListBuilder::build(engine.scene(), engine.camera(), list);
        return list;
    }
    static int lastWhere(const DrawList& l, const std::function<bool(const DrawItem&)>& f) {
        for (int i = int(l.items.size()) - 1; i >= 0; --i)
            if (f(l.items[std::size_t(i)])) return i;
        return -1;
    }
    static int firstWhere(const DrawList& l, const std::function<bool(const DrawItem&)>& f) {
        for (std::size_t i = 0; i < l.items.size(); ++i)
            if (f(l.items[i])) return int(i);
        return -1;
    }
    static bool overlap(const RectF& a, const RectF& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
};

TEST_F(Stacking, ARefusalWhileSowingDrawsOverTheSeedIcon) {
    leaveTutorial();
    store.setInt(keys::coin(), 0);
    DialogHatGiong::instance->Open("odat0");
    step(0.6);
    Node& buy = obj(kFirstCard + "/4");
    tap(buy);
    ASSERT_EQ(store.getInt(keys::move()), 2);
    // Carry the seed over the next plot, which cannot be paid for.
    Node& icon = obj("GieoHat");
    const Vec3 from = icon.position(), to = obj("odat1").child(std::size_t{0})->position();
    post(InputEvent::Type::PointerDown, screenOf(from));
    for (int k = 1; k <= 8; ++k) {
        const float f = float(k) / 8;
        post(InputEvent::Type::PointerMove,
             screenOf({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f, 0}));
    }
    ASSERT_FALSE(screen->shownNotices().empty());
    ASSERT_EQ(screen->shownNotices().back(), notice::NotEnoughCoins);
    step(0.2); // the notice's pop-in
    Node* shown = ThongBaoController::instance->obj();
    ASSERT_NE(shown, nullptr);
    const std::string text = shown->child(std::size_t{0})->get<Label>()->text;
    const std::string seed = icon.child(std::size_t{1})->get<Image>()->picture;

    // The seed icon's crop (the done button shows the same picture, elsewhere on the screen).
    const RectF iconRect = icon.child(std::size_t{1})->get<UiRect>()->screenRect(engine.camera());
    const DrawList list = draw();
    const int seedAt =
        lastWhere(list, [&](const DrawItem& d) { return d.picture == seed && overlap(d.rect, iconRect); });
    const int noticeAt = firstWhere(list, [&](const DrawItem& d) { return d.text == text; });
    ASSERT_GE(seedAt, 0);
    ASSERT_GE(noticeAt, 0);
    EXPECT_TRUE(overlap(list.items[std::size_t(seedAt)].rect, list.items[std::size_t(noticeAt)].rect))
        << "the notice stands where the seed icon is";
    EXPECT_GT(noticeAt, seedAt) << "so it must draw after it";
    post(InputEvent::Type::PointerUp, screenOf(to));
}

TEST_F(Stacking, TheQuitDialogDrawsOverEveryPanelAndNeitherItNorTheNoticesHideWithTheHud) {
    leaveTutorial();
    DialogHatGiong::instance->Open("odat0");
    step(0.6);
    btnSetting::instance->modialogThoat();
    step();
    const DrawList list = draw();
    const std::string seeds = obj("DialogHatGiong/dialog/title").get<Label>()->text;
    const std::string question = obj("dialogthoatgame/Ask/Panel/Text").get<Label>()->text;
    const int pickerAt = lastWhere(list, [&](const DrawItem& d) { return d.text == seeds; });
    const int quitAt = firstWhere(list, [&](const DrawItem& d) { return d.text == question; });
    ASSERT_GE(pickerAt, 0);
    ASSERT_GE(quitAt, 0);
    EXPECT_GT(quitAt, pickerAt);
    // Sowing and rearranging shrink the HUD to nothing; the quit dialog and the notices are not in it.
    Node& gui = obj("GUI2");
    EXPECT_FALSE(obj("dialogthoatgame").isDescendantOf(gui));
    EXPECT_FALSE(obj("ThongBaoController").isDescendantOf(gui));
}

TEST_F(Stacking, TheTutorialHandOverTheFirstSeedCardIsWholeAndOnTop) {
    ASSERT_EQ(store.getInt(keys::huongdan()), 1);
    DialogHatGiong::instance->Open("odat0");
    step(0.6);
    Node* hand = Manager::instance->ob.get();
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(hand->isDescendantOf(obj(kFirstCard)));
    const DrawList list = draw();
    const int handAt = firstWhere(list, [](const DrawItem& d) { return d.picture == "svg:hand_pointer"; });
    ASSERT_GE(handAt, 0);
    const DrawItem& h = list.items[std::size_t(handAt)];
    EXPECT_FALSE(h.clip) << "the list's clip must not cut the hand";
    // The hand reaches past the list's clip, so a clip would have cut it.
    const int cardAt = lastWhere(list, [](const DrawItem& d) { return d.clip; });
    ASSERT_GE(cardAt, 0);
    const RectF c = list.items[std::size_t(cardAt)].clipRect;
    EXPECT_FALSE(c.contains({h.rect.x, h.rect.y}) && c.contains({h.rect.x + h.rect.w, h.rect.y + h.rect.h}));
    EXPECT_GT(handAt, cardAt) << "and it draws over the picker";
}

} // namespace
