// The five-day login bonus: the day check, the boxes, the claim and its flight of coins.
#include "orders/DialogDailyBonus.h"

#include "core/Counters.h"
#include "core/GameClock.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/NumberText.h"
#include "core/PanelStack.h"
#include "core/PanelWindow.h"
#include "core/Progress.h"
#include "core/RecieveCoin.h"
#include "orders/OrdersLook.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Build.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace farm {

// Runs a login reward whose saved state is three keys: the number of days claimed, the day of the
// year of the last claim or cycle start, and a mark that the current day is claimed. At start the
// day check updates these keys and decides whether the panel opens. Opening draws the boxes from
// the saved count. Collecting starts a routine that fills the box's overlay, then writes the
// claim, sends the coins flying and closes the panel. The builder makes the tree hidden and
// connects its buttons, the panel stack and the tutorial news to one component on the root.
DialogDailyBonus* DialogDailyBonus::instance = nullptr;

// Returns whether the panel should open by itself, updating the keys on the way; while the
// tutorial key is stored the keys still move but the answer is false. Example: 2 days claimed, the
// last on day 100. A start on day 101 drops the claimed mark and offers box 3; if that goes
// unclaimed, a start on day 102 counts as missed and begins again at box 1.
bool dailyBonusDayCheck(PrefStore& store, const LocalDateTime& now,
                        const std::function<int(int savedTimeThuc)>& elapsedSince) {
    using gameclock::CalendarDay;
    const int today = gameclock::dayOfYear(now);
    const bool tutorial = store.has(keys::huongdan());
    auto resetGift = [&] {
        store.remove(keys::received());
        store.remove(keys::bonus());
    };
    // Stamping the day at once makes a second start on the same day come out as Same, so an
    // unclaimed first box does not open the panel again by itself.
    auto newCycle = [&] {
        store.setInt(keys::day(), today);
        store.setInt(keys::bonus(), 0);
        return !tutorial;
    };
    if (store.has(keys::bonus())) {
        const int bonus = store.getInt(keys::bonus());
        // A finished cycle, or one no claim could leave, starts again at day 1.
        if (bonus >= DialogDailyBonus::kDays || bonus < 0 || (bonus == 0 && store.has(keys::received())))
            resetGift();
    }
    // Reached by a new save and by a cycle just reset. The stored day is not consulted, since
    // newCycle overwrites it.
    if (!store.has(keys::bonus())) return newCycle();
    const int saved = store.getInt(keys::day());
    // The day's clock is asked only of a day of the year: any other counts as missed.
    const CalendarDay d =
        elapsedSince ? gameclock::calendarDay(
                           saved, now, elapsedSince(std::clamp(saved, 1, 366) * gameclock::kSecondsPerDay))
                     : gameclock::calendarDay(saved, now);
    switch (d) {
        case CalendarDay::Next:
            // The saved day is left alone, as only a claim or a new cycle moves it. A restart
            // before claiming therefore comes out as Next again and reopens the panel.
            store.remove(keys::received());
            return !tutorial;
        case CalendarDay::Same:
        case CalendarDay::SetBack:
            return false;
        case CalendarDay::Missed:
            break;
    }
    resetGift();
    return newCycle();
}

namespace {

using orders::playClick;
using orders::playHarvest;
using orders::showNotice;
using ui::Anchor;

constexpr Vec2 kFrame = {1060, 580};
constexpr Vec2 kBox = {168, 248};
constexpr Vec2 kBigBox = {214, 288};
// The gift grows with the day: the row reads as rewards getting bigger.
constexpr float kGiftSize[DialogDailyBonus::kDays] = {76, 88, 100, 112, 150};

constexpr const char* kPulse = "pulse";

// A day box's parts, by position.
enum BoxPart : std::size_t { kHighlight, kCard, kTitle, kGiftCell, kReward, kClaimed };

// The index is the order in which buildDay creates the children, so the enum and that function
// must change together. The result is null when the box is gone, and callers test for it.
Node* boxPart(const NodeRef& box, std::size_t k) {
    Node* b = box.get();
    return b ? b->child(k) : nullptr;
}

} // namespace

DialogDailyBonus::DialogDailyBonus(Engine& engine, Manager& manager, std::vector<int> gifts)
    : gift(std::move(gifts)), engine_(engine), manager_(manager) {}

// The comparison keeps a panel that dies late from clearing the pointer to a newer one.
DialogDailyBonus::~DialogDailyBonus() {
    if (instance == this) instance = nullptr;
}

void DialogDailyBonus::onDestroy() {
    if (instance == this) instance = nullptr;
}

// Without a manager an empty function is passed, and the day check then compares calendar days
// without elapsed time. The lambda uses its pointer unchecked, so it may be handed on only when
// the manager exists.
void DialogDailyBonus::start() {
    Manager* m = manager_.get();
    auto since = [m](int savedTimeThuc) { return m->elapsedSince(savedTimeThuc); };
    if (dailyBonusDayCheck(engine_.store(), engine_.device().now(),
                           m ? std::function<int(int)>(since) : std::function<int(int)>{}))
        Open();
}

// Showing and hiding switch the root's first two children and leave the root itself alone, so the
// open state is read from the frame, the second child.
bool DialogDailyBonus::isOpen() const {
    Node* frame = node().child(std::size_t{1});
    return frame && frame->activeSelf();
}

void DialogDailyBonus::setShown(bool on) {
    for (std::size_t i = 0; i < 2; ++i)
        if (Node* c = node().child(i)) c->setActive(on);
}

void DialogDailyBonus::setCollectLabel(bool collected) {
    const orders::Texts& t = orders::texts(manager_.get() && manager_->CheckNgonNgu());
    if (Label* l = txtCollect.get()) l->text = collected ? t.collected : t.collect;
}

// The camera lock taken here is given back by Close.
void DialogDailyBonus::Open() {
    PrefStore& store = engine_.store();
    if (store.has(keys::huongdan())) {
        showNotice(notice::NotDuringTutorial);
        return;
    }
    if (Manager* m = manager_.get()) m->LockCam();
    playClick();
    setShown(true);
    ShowToDay(store.getInt(keys::bonus()));
}

// Takes the number of days claimed. With 2 claimed and today's still open, boxes 0 and 1 are
// covered and box 2 glows; after that claim the count is 3, boxes 0 to 2 are covered and box 2
// still glows, because the received mark shifts the lit box back by one.
void DialogDailyBonus::ShowToDay(int i) {
    i = std::clamp(i, 0, kDays);
    const bool received = engine_.store().has(keys::received()) || claiming_;
    const int today = received ? i - 1 : i;
    for (int k = 0; k < kDays; ++k) {
        const NodeRef& box = Day[std::size_t(k)];
        const bool lit = k == today;
        if (Node* glow = boxPart(box, kHighlight)) glow->setActive(lit);
        Node* cell = boxPart(box, kGiftCell);
        if (Node* g = cell ? cell->child(std::size_t{0}) : nullptr)
            if (auto* anim = g->get<Animator>()) {
                if (lit) {
                    anim->play(kPulse);
                } else {
                    anim->stop();
                    // Put back by hand, so that a gift stopped in mid-pulse stands at its normal
                    // size.
                    g->setLocalScale({1, 1, 1});
                }
            }
        if (Node* overlay = boxPart(box, kClaimed)) {
            overlay->setActive(k < i);
            if (auto* img = overlay->get<Image>()) img->fillAmount = 1;
        }
    }
    setCollectLabel(received);
}

// The received key is written only when the routine ends, so claiming_ turns away further presses
// until then. A count outside 0 to 4 has no box to claim and gets the same notice.
void DialogDailyBonus::ReceivedGift() {
    PrefStore& store = engine_.store();
    const int bonus = store.getInt(keys::bonus());
    if (claiming_ || store.has(keys::received()) || bonus < 0 || bonus >= kDays) {
        showNotice(notice::DailyBonusAlreadyCollected);
        return;
    }
    claiming_ = true;
    setCollectLabel(true);
    playHarvest();
    startRoutine(NhanQua(bonus + 1));
}

// Takes the day counted from 1, so day 3 uses box 2. The store is untouched during the waits, so a
// game shut down in mid-animation leaves the day unclaimed. Close does not stop the routine.
Routine DialogDailyBonus::NhanQua(int day) {
    const NodeRef& box = Day[std::size_t(day - 1)];
    Image* fill = nullptr;
    if (Node* overlay = boxPart(box, kClaimed)) {
        overlay->setActive(true);
        fill = overlay->get<Image>();
    }
    constexpr int kSteps = 20;
    // 21 fill values with 20 waits between them, nominally 0.2 seconds; k = 5 gives a quarter.
    for (int k = 0; k <= kSteps; ++k) {
        if (fill) fill->fillAmount = float(k) / kSteps; // ends full
        if (k < kSteps) co_await wait(0.01);
    }
    co_await wait(0.5);
    // The claim and the coins' place in the ledger of rewards in flight, in one frame.
    PrefStore& store = engine_.store();
    // The next start measures from the day of the claim, not from the day the panel was opened.
    store.setInt(keys::day(), gameclock::dayOfYear(engine_.device().now()));
    addToCounter(store, keys::bonus(), 1);
    store.setInt(keys::received(), 1);
    // Released only after the received key is set, so one of the two guards holds at every moment.
    claiming_ = false;
    progress::reportDailyQuest(engine_, kQuestDailyBonus, 1);
    if (Manager* m = manager_.get()) {
        // A gift list shorter than the five days pays 0 for the rest, the same amount the box
        // shows.
        const int coins = std::size_t(day - 1) < gift.size() ? gift[std::size_t(day - 1)] : 0;
        Node* from = box.get();
        const Vec3 at = from ? worldPositionOf(*from, engine_.camera()) : Vec3{};
        m->IconFlyCoin(coins, {at.x, at.y});
    }
    Close();
}

// With the count gone, the next day check starts a new cycle and rewrites the saved day.
void DialogDailyBonus::ResetGift() {
    engine_.store().remove(keys::received());
    engine_.store().remove(keys::bonus());
}

void DialogDailyBonus::Close() {
    // Keeps the camera from being unlocked a second time when the player closes the panel before
    // the claim routine does.
    if (!isOpen()) return;
    if (Manager* m = manager_.get()) m->UnlockCam();
    setShown(false);
}

// --- the panel's tree ----------------------------------------------------------------------------

namespace {

// One day's box: the card with its title, the gift and the reward stacked on it, the glow behind
// and the claimed overlay in front.
Node& buildDay(Node& days, int k, int amount, const orders::Texts& t, bool vi) {
    const bool big = k == DialogDailyBonus::kDays - 1;
    const Vec2 size = big ? kBigBox : kBox;
    LayoutGroup& box = ui::column(days, "Day" + std::to_string(k), size, 0, {12, 12, 10, 12});
    box.mainAlign = Align::Start;
    Node& n = box.node();
    Image& glow = ui::image(n, "Highlight", "svg:bonus_glow", size + Vec2{44, 44});
    glow.raycastTarget = false;
    // Glow, card and claimed overlay stay out of the column, so only title, gift cell and reward
    // share its height.
    glow.node().add<LayoutIgnore>();
    glow.node().setActive(false);
    Image& card = ui::image(n, "Card", big ? "svg:bonus_card_gold" : "svg:bonus_card", size);
    card.raycastTarget = false;
    card.node().add<LayoutIgnore>();
    Label& title = ui::label(n, "Title", t.day + std::to_string(k + 1), 24,
                             big ? orders::kGoldInk : orders::kInk, HAlign::Center, {size.x - 16, 34});
    title.bold = true;
    title.minFontSize = 16;
    // The gift stands in the room between the title and the reward.
    const float giftRoom = size.y - 10 - 12 - 34 - 44;
    // The room left is 248 - 100 = 148 for an ordinary box and 188 for the last, enough for their
    // largest gifts of 112 and 150.
    Node& giftCell = ui::group(n, "GiftCell", {size.x - 24, giftRoom});
    const float g = kGiftSize[k];
    Image& giftImg = ui::image(giftCell, "Gift", big ? "svg:gift_chest" : "svg:gift_box", {g, g});
    giftImg.raycastTarget = false;
    giftImg.node().add<Animator>().addClip(AnimationClip::pulse(kPulse, {1, 1, 1}, 0.8f, 0.08f));
    LayoutGroup& reward = ui::row(n, "Reward", {size.x - 24, 44}, 4, {4, 8, 0, 0});
    reward.node().add<Image>("svg:hud_pill").raycastTarget = false;
    ui::image(reward.node(), "Coin", "svg:badge_coin", {40, 40}).raycastTarget = false;
    // The 56 is the coin's 40, the gap of 4 and the side padding of 12, which leaves 88 for the
    // number in an ordinary box.
    Label& value = ui::label(reward.node(), "Text", numberText(amount, vi), 24, Color::white(),
                             HAlign::Center, {size.x - 24 - 56, 40});
    value.bold = true;
    value.minFontSize = 16;
    reward.apply();
    Image& claimed = ui::image(n, "Claimed", "svg:bonus_claimed", size);
    claimed.raycastTarget = false;
    claimed.node().add<LayoutIgnore>();
    // NhanQua raises this fill from 0 to 1; ShowToDay sets it straight to full.
    claimed.fill = FillKind::Vertical;
    claimed.fillAmount = 1;
    Image& tick = ui::image(claimed.node(), "Tick", "svg:check_mark", {84, 84});
    tick.raycastTarget = false;
    claimed.node().setActive(false);
    box.apply();
    return n;
}

} // namespace

// The manager must already be in the scene, since the language and the panel's component both come
// from it.
Node& buildDailyBonus(Engine& engine, Node& gui, const std::vector<int>& gifts) {
    Manager* manager = engine.scene().findComponent<Manager>(true);
    if (!manager) throw std::logic_error("the daily bonus needs the farm's manager in the scene");
    const bool vi = manager->CheckNgonNgu();
    const orders::Texts& t = orders::texts(vi);

    PanelWindow window = buildPanelWindow(gui, DialogDailyBonus::kName, kFrame, 440, t.bonusTitle, 150);
    Node& root = window.root;
    Node& frame = window.frame;
    auto& panel = root.add<DialogDailyBonus>(engine, *manager, gifts);
    DialogDailyBonus* self = &panel;

    // Under the ribbon, top to bottom: the line, the five days, the claim.
    auto& body = frame.add<LayoutGroup>();
    // Line, boxes and button take 40 + 288 + 96 plus two gaps of 18, 460 in all, within the 492
    // the padding leaves of the frame's 580.
    body.spacing = 18;
    body.padding = {0, 0, 62, 26};
    Label& subtitle =
        ui::label(frame, "Subtitle", t.bonusSubtitle, 26, orders::kInk, HAlign::Center, {900, 40});
    subtitle.bold = true;
    subtitle.minFontSize = 18;
    // Four boxes of 168, one of 214 and four gaps of 14 make 942, which fits the row's 1000.
    LayoutGroup& days =
        ui::row(frame, "Days", {kFrame.x - 60, kBigBox.y}, 14, {}, Align::Center, Align::Center);
    for (int k = 0; k < DialogDailyBonus::kDays; ++k)
        panel.Day[std::size_t(k)] =
            &buildDay(days.node(), k, std::size_t(k) < gifts.size() ? gifts[std::size_t(k)] : 0, t, vi);
    days.apply();
    Button& collect =
        ui::button(frame, "btnCollect", "svg:btn_green", {300, 96}, [self] { self->ReceivedGift(); });
    Label& collectText = ui::label(collect.node(), "Text", t.collect, 32, Color::white());
    collectText.bold = true;
    collectText.minFontSize = 20;
    collectText.outline = orders::kGreenRim;
    panel.txtCollect = &collectText;
    body.apply();

    Button& close = ui::button(frame, "btnClose", "svg:btn_close", {84, 84}, [self] { self->Close(); });
    close.node().add<LayoutIgnore>();
    ui::place(close.node(), Anchor::TopRight, {18, 18});

    // Hidden directly rather than through Close, which would find the frame active and release a
    // camera lock that was never taken.
    for (std::size_t i = 0; i < 2; ++i)
        if (Node* c = root.child(i)) c->setActive(false);

    namespace b = paths::dailyBonus;
    std::vector<std::string> children{b::kFrame, b::kSubtitle, b::kCollect, b::kClose};
    // These paths must match the names given in buildDay; five parts for each of five days join
    // the four above, 29 in all.
    for (int k = 0; k < DialogDailyBonus::kDays; ++k)
        for (const char* part : {b::kDayHighlight, b::kDayTitle, b::kDayGift, b::kDayReward, b::kDayClaimed})
            children.push_back(b::day(k, part));
    PanelStack::add(root, {.layer = StackLayer::Panel,
                           .close = [self] { self->Close(); },
                           .isOpen = [self] { return self->isOpen(); },
                           .preview = [self] { self->Open(); },
                           .children = std::move(children)});
    // The tutorial's last step.
    engine.news().subscribe<progress::DailyBonusWanted>(root, [](const progress::DailyBonusWanted&) {
        // Open still refuses while the tutorial key is stored, so the key has to be removed before
        // this news is sent.
        if (DialogDailyBonus::instance) DialogDailyBonus::instance->Open();
    });
    return root;
}

} // namespace farm
