// The daily quest panel: building the rows, drawing their states, claims, the detail window.
#include "orders/DialogDailyQuest.h"

#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/NumberText.h"
#include "core/PanelStack.h"
#include "core/PanelWindow.h"
#include "orders/DailyQuestProgress.h"
#include "orders/OrdersLook.h"
#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Build.h"

#include <algorithm>
#include <stdexcept>

namespace farm {

// Draws the saved state of the daily quests as a list of rows and hands claims to the counting
// object. buildDailyQuest makes the tree, the badge and the button hook once, with the windows
// hidden; Open then shows the list and LoadNV sets the rows from the saved keys. A claim goes from
// a row's button through ReceivedGift to DailyQuestProgress, and a successful one draws the rows
// again. The badge has its own path: update attaches to whichever counting object is current,
// whose callback switches it. Row parts are reached by position, so build order and index
// constants must agree.
DialogDailyQuest* DialogDailyQuest::instance = nullptr;

namespace {

using orders::playClick;
using orders::playHarvest;
using orders::showNotice;
using ui::Anchor;

constexpr Vec2 kFrame = {1180, 680};
constexpr Vec2 kList = {1120, 556};
// The list is 1120 wide with 15 of padding on either side, which leaves exactly 1090 for a row.
constexpr Vec2 kRow = {1090, 118};
constexpr float kGap = 14;
// A row's reward, and the slot after it: the claim button, the progress or, once claimed, the
// mark over both.
constexpr Vec2 kRewardBox = {140, 60};
constexpr Vec2 kSlot = {250, 88};

// Child positions inside a row. They must follow the order in which buildRow creates the parts,
// because LoadNV looks the parts up by these numbers and not by name.
enum Part : std::size_t { kIcon, kMota, kReward, kClaim, kClaimed, kProgress, kDetailButton };

// The picture of each quest type, in type order: what the quest asks the player to do.
constexpr const char* kQuestIcons[] = {
    "svg:crop_wheat_3",     "svg:crop_sprout", "emoji:🍯",        "svg:gift_box",
    "svg:fruit_tree",       "svg:pen_cow",     "emoji:🥚",     "svg:factory_bakery",
    "svg:tool_fertiliser1", "svg:tool_water1", "svg:badge_coin",
};

// Sets the box on the rect as well as keeping the picture's proportions, so pictures of different
// shapes take the same room in a row.
void fitIcon(Image& img, Vec2 box) {
    img.preserveAspect = true;
    if (auto* r = img.node().get<UiRect>()) r->setSize(box);
}

} // namespace

// The quest list is held by reference, not copied. The index into it is also the row number and
// the number in the saved keys, so its order must not change while the panel lives.
DialogDailyQuest::DialogDailyQuest(Engine& engine, Manager& manager, const std::vector<mangNV>& quests)
    : mangnv(quests), engine_(engine), manager_(manager) {}

// Clears the shared pointer only while it still names this panel, so destroying an old panel late
// does not wipe out a newer one.
DialogDailyQuest::~DialogDailyQuest() {
    if (instance == this) instance = nullptr;
}

void DialogDailyQuest::onDestroy() {
    // The callback captured this panel, so it has to be removed before the panel goes. The pointer
    // is compared with the current instance first: a counting object that has already been
    // replaced or removed is not touched.
    if (followed_ && followed_ == DailyQuestProgress::instance) followed_->onBadge = nullptr;
    followed_ = nullptr;
    if (instance == this) instance = nullptr;
}

// Installs the badge callback and then copies the present badge state, since the callback alone
// would miss a change made before it was attached. With a null argument it only forgets the old
// object, and the badge stays as it was last drawn.
void DialogDailyQuest::follow(DailyQuestProgress* counting) {
    followed_ = counting;
    if (!counting) return;
    counting->onBadge = [this](bool shown) { setBadge(shown); };
    setBadge(counting->thongBaoNv);
}

void DialogDailyQuest::update(float) {
    // Compared on each update because the counting object may appear, change or vanish after the
    // panel is built. Once the pointers match, this costs one comparison.
    if (DailyQuestProgress::instance != followed_) follow(DailyQuestProgress::instance);
}

// Does nothing while there is no badge node, which is the case when the scene had no
// "btnDailyQuest" at build time.
void DialogDailyQuest::setBadge(bool shown) {
    if (Node* b = thongBaoNv.get()) b->setActive(shown);
}

void DialogDailyQuest::CheckMission(int idNV, int sl) {
    if (DailyQuestProgress* q = DailyQuestProgress::instance) q->CheckMission(idNV, sl);
}

void DialogDailyQuest::check() {
    if (DailyQuestProgress* q = DailyQuestProgress::instance) {
        // The recount must come first; the flag read on the next line is its result. Setting the
        // badge here also covers the time before update has attached the callback.
        q->check();
        setBadge(q->thongBaoNv);
    }
}

bool DialogDailyQuest::isOpen() const {
    // The frame's own active flag is the only record of being open, so there is no second flag to
    // keep in step. Child 1 is the frame, child 0 the backdrop.
    Node* frame = node().child(std::size_t{1});
    return frame && frame->activeSelf();
}

bool DialogDailyQuest::detailOpen() const {
    Node* d = Detail.get();
    return d && d->activeSelf();
}

void DialogDailyQuest::Open() {
    // The tutorial test stands before the click sound and the camera lock, so a refused press
    // changes nothing but the notice.
    if (engine_.store().has(keys::huongdan())) {
        showNotice(notice::NotDuringTutorial);
        return;
    }
    playClick();
    if (Manager* m = manager_.get()) m->LockCam();
    // Shows the backdrop and the frame only. Child 2, the detail window, stays hidden until
    // ShowDetail.
    for (std::size_t i = 0; i < 2; ++i)
        if (Node* c = node().child(i)) c->setActive(true);
    // Drawn at each opening, because progress that lands while the panel is closed does not touch
    // the rows.
    LoadNV();
}

// Redraws the amounts and picks what stands in each row's slot, reading the saved keys directly,
// so it works without a counting object. With a goal of 5, progress 3 shows the bar at 0.6,
// progress 5 shows the claim button, and a saved claim shows the mark alone. The quest's text is
// not touched here; buildRow wrote it.
void DialogDailyQuest::LoadNV() {
    const PrefStore& store = engine_.store();
    const bool vi = manager_.get() && manager_->CheckNgonNgu();
    for (std::size_t i = 0; i < ItemNV.size() && i < mangnv.size(); ++i) {
        Node* row = ItemNV[i].get();
        if (!row) continue;
        const mangNV& q = mangnv[i];
        const int p = store.getInt(keys::slnv(int(i)));
        // A claim is recorded by the key being there; its value is not looked at.
        const bool claimed = store.has(keys::hoanthanhnv(int(i)));
        const bool reached = p >= q.slComplete;
        if (Node* reward = row->child(kReward)) {
            if (auto* l = reward->get<Label>()) l->text = numberText(q.slThuong, vi);
            if (Node* icon = reward->child(std::size_t{0}))
                if (auto* img = icon->get<Image>()) img->picture = q.loaiThuong != 0 ? diamond : coin;
            // The claimed mark is wide enough to cover the reward's place too, so the amount has
            // to give way to it.
            reward->setActive(!claimed);
        }
        if (Node* box = row->child(kProgress)) {
            if (Node* text = box->child(std::size_t{0}))
                if (auto* l = text->get<Label>())
                    l->text = numberText(p, vi) + "/" + numberText(q.slComplete, vi);
            // A goal of zero or less would make the division meaningless, so its bar counts as
            // full. Otherwise the share is held within 0 and 1.
            if (Node* fill = box->findPath("Bar/Fill"))
                if (auto* img = fill->get<Image>())
                    img->fillAmount =
                        q.slComplete > 0 ? std::clamp(float(p) / float(q.slComplete), 0.f, 1.f) : 1.f;
            // These three conditions exclude one another: open, reached but unclaimed, or claimed.
            // Exactly one of progress, claim button and mark is therefore active in a complete
            // row.
            box->setActive(!reached && !claimed);
        }
        if (Node* claim = row->child(kClaim)) claim->setActive(reached && !claimed);
        if (Node* mark = row->child(kClaimed)) mark->setActive(claimed);
        // Comes last, since the parts to be lined up depend on the visibility just set.
        if (auto* line = row->get<LayoutGroup>()) line->apply();
    }
}

void DialogDailyQuest::ReceivedGift(int idnv) {
    DailyQuestProgress* q = DailyQuestProgress::instance;
    // Checked against the counting object's own number of quests, because that object is about to
    // use the index.
    if (!q || idnv < 0 || idnv >= q->questCount()) return;
    switch (q->ReceivedGift(idnv)) {
        case DailyQuestProgress::Claim::AlreadyClaimed:
            showNotice(notice::QuestRewardAlreadyClaimed);
            return;
        // Silent, because the claim button is shown only on reached quests; such a call comes from
        // elsewhere or from a row drawn earlier.
        case DailyQuestProgress::Claim::NotReached:
            return;
        case DailyQuestProgress::Claim::Claimed:
            break;
    }
    // Reached only after a successful claim. The badge is read again because another reached quest
    // may still be waiting, and LoadNV then swaps this row's button for the mark.
    playHarvest();
    setBadge(q->thongBaoNv);
    LoadNV();
}

// Fills the single detail window for one quest, so a second call simply replaces the first one's
// content. An index outside the list is ignored before any sound or change.
void DialogDailyQuest::ShowDetail(int idnv) {
    if (idnv < 0 || std::size_t(idnv) >= mangnv.size()) return;
    const mangNV& q = mangnv[std::size_t(idnv)];
    const bool vi = manager_.get() && manager_->CheckNgonNgu();
    playClick();
    if (Node* d = Detail.get()) d->setActive(true);
    if (Label* l = txtDetail.get()) l->text = vi ? q.Mota : q.Detail;
    if (Label* l = txtTien.get()) l->text = numberText(q.slThuong, vi);
    if (Node* icon = Detail.get() ? Detail->findPath(paths::dailyQuest::kDetailRewardIcon) : nullptr)
        if (auto* img = icon->get<Image>()) img->picture = q.loaiThuong != 0 ? diamond : coin;
    if (Label* l = txtExp.get()) l->text = numberText(q.exp, vi);
}

void DialogDailyQuest::CloseDetail() {
    // Without this test, closing a window that is already hidden would still play the click.
    if (!detailOpen()) return;
    playClick();
    if (Node* d = Detail.get()) d->setActive(false);
}

void DialogDailyQuest::Close() {
    // The early return keeps UnlockCam and the click from running when nothing is open. The detail
    // window counts too, as it can be shown without the list.
    if (!isOpen() && !detailOpen()) return;
    playClick();
    if (Manager* m = manager_.get()) m->UnlockCam();
    // Hides the detail window along with the backdrop and frame, so it is not still standing there
    // at the next opening.
    for (std::size_t i = 0; i < 3; ++i)
        if (Node* c = node().child(i)) c->setActive(false);
}

// --- the panel's tree ----------------------------------------------------------------------------

namespace {

// A quest row, left to right: the picture, what to do, the reward, the slot (claim, progress or
// the claimed mark over reward and slot), the detail button.
void buildRow(Node& content, DialogDailyQuest& panel, int i, const mangNV& q, const orders::Texts& t,
              bool vi) {
    // The click handlers below outlive this call, so they capture this pointer and the row number
    // by value and not the local references.
    DialogDailyQuest* self = &panel;
    LayoutGroup& row = ui::row(content, "ItemNV" + std::to_string(i), kRow, kGap, Padding::symmetric(22, 0));
    row.node().add<Image>("svg:quest_row");
    Node& line = row.node();
    // 0 the quest's picture on its round plate
    Image& icon = ui::image(
        line, "Icon", std::size_t(i) < std::size(kQuestIcons) ? kQuestIcons[i] : "svg:star_level", {80, 80});
    icon.raycastTarget = false;
    fitIcon(icon, {80, 80});
    // 1 what to do, in the room the others leave
    const float motaWidth = kRow.x - 44 - 80 - kRewardBox.x - kSlot.x - 84 - 4 * kGap;
    // For these sizes the text gets 1090 - 44 - 80 - 140 - 250 - 84 - 56 = 436. The four gaps
    // belong to the five parts shown at once: picture, text, reward, slot and detail button.
    Label& mota = ui::label(line, "txtMota", vi ? q.Mota : q.Detail, 27, orders::kInk, HAlign::Left,
                            {motaWidth, kRow.y - 20});
    mota.bold = true;
    mota.wrap = true;
    mota.minFontSize = 18;
    // 2 the reward amount, its icon at the box's left
    Label& reward =
        ui::label(line, "Reward", numberText(q.slThuong, vi), 30, orders::kInk, HAlign::Right, kRewardBox);
    reward.bold = true;
    reward.minFontSize = 18;
    Image& rewardIcon =
        ui::image(reward.node(), "Icon", q.loaiThuong != 0 ? panel.diamond : panel.coin, {52, 52});
    rewardIcon.raycastTarget = false;
    ui::place(rewardIcon.node(), Anchor::Left);
    // 3 the claim button
    Button& claim =
        ui::button(line, "btnClaim", "svg:btn_green", kSlot, [self, i] { self->ReceivedGift(i); });
    Label& claimText = ui::label(claim.node(), "Text", t.claim, 30, Color::white());
    claimText.bold = true;
    claimText.outline = orders::kGreenRim;
    claimText.minFontSize = 18;
    // Hidden until LoadNV has compared the saved progress with the goal.
    claim.node().setActive(false);
    // 4 the claimed mark, over the reward's place and the slot
    LayoutGroup& mark =
        ui::row(line, "Claimed", {kRewardBox.x + kGap + kSlot.x, kSlot.y}, 10, {}, Align::End);
    // The mark's width of 140 + 14 + 250 = 404 equals reward, gap and slot together, so the detail
    // button keeps its place when the row changes to claimed.
    Image& tick = ui::image(mark.node(), "Tick", "svg:check_mark", {64, 64});
    tick.raycastTarget = false;
    Label& markText = ui::label(mark.node(), "Text", t.claimed, 28, orders::kDone, HAlign::Left, {170, 50});
    markText.bold = true;
    markText.minFontSize = 18;
    mark.apply();
    mark.node().setActive(false);
    // 5 the progress: "p/count" over a bar
    LayoutGroup& progress = ui::column(line, "Progress", kSlot, 6, {}, Align::Center);
    Label& count = ui::label(progress.node(), "Text", "0/" + numberText(q.slComplete, vi), 26, orders::kInk,
                             HAlign::Center, {kSlot.x - 20, 36});
    count.bold = true;
    count.minFontSize = 16;
    Node& bar = ui::panel(progress.node(), "Bar", {kSlot.x - 20, 30}, "svg:progress_bg");
    bar.get<Image>()->raycastTarget = false;
    Image& fill = ui::image(bar, "Fill", "svg:progress_fill", {kSlot.x - 20, 30});
    fill.fill = FillKind::Horizontal;
    fill.fillAmount = 0;
    fill.raycastTarget = false;
    // The inner group is laid out on its own, before the row that contains it.
    progress.apply();
    // 6 the detail button
    ui::button(line, "btnDetail", "svg:btn_info", {84, 84}, [self, i] { self->ShowDetail(i); });
    row.apply();
    // Appended in quest order, which is what lets LoadNV pair a row with the quest of the same
    // index.
    panel.ItemNV.emplace_back(&line);
}

// The detail window over the list: what the quest asks, and its reward.
Node& buildDetail(Node& root, DialogDailyQuest& panel) {
    DialogDailyQuest* self = &panel;
    // The zero size is only a start; stretching then fits the window to its parent.
    Node& detail = ui::panel(root, "Detail", {0, 0});
    ui::stretch(detail);
    detail.add<Image>().color = Color::rgb(20, 30, 20, 90);
    LayoutGroup& box = ui::column(detail, "Frame", {640, 360}, 20, {40, 40, 56, 40}, Align::Center);
    box.node().add<Image>("svg:panel_frame");
    Label& text = ui::label(box.node(), "txtDetail", "", 30, orders::kInk, HAlign::Center, {560, 120});
    text.bold = true;
    text.wrap = true;
    text.minFontSize = 20;
    LayoutGroup& rewards = ui::row(box.node(), "Rewards", {560, 72}, 12, {}, Align::Center);
    ui::image(rewards.node(), "RewardIcon", panel.coin, {60, 60}).raycastTarget = false;
    Label& tien = ui::label(rewards.node(), "txtTien", "0", 34, orders::kInk, HAlign::Left, {160, 60});
    tien.bold = true;
    tien.minFontSize = 22;
    ui::image(rewards.node(), "ExpIcon", "svg:star_level", {60, 60}).raycastTarget = false;
    Label& exp = ui::label(rewards.node(), "txtExp", "0", 34, orders::kInk, HAlign::Left, {120, 60});
    exp.bold = true;
    exp.minFontSize = 22;
    rewards.apply();
    box.apply();
    Button& close =
        ui::button(box.node(), "btnClose", "svg:btn_close", {84, 84}, [self] { self->CloseDetail(); });
    // Keeps the button out of the column, so a later layout pass leaves it on the corner.
    close.node().add<LayoutIgnore>();
    ui::place(close.node(), Anchor::TopRight, {18, 18});
    // ShowDetail writes through these references; until they are set it would find nothing to
    // fill.
    panel.Detail = &detail;
    panel.txtDetail = &text;
    panel.txtTien = &tien;
    panel.txtExp = &exp;
    return detail;
}

} // namespace

Node& buildDailyQuest(Engine& engine, Node& gui, const std::vector<mangNV>& quests) {
    Manager* manager = engine.scene().findComponent<Manager>(true);
    // Building stops here before any node is created, as the panel's constructor needs a real
    // manager.
    if (!manager) throw std::logic_error("the daily quests need the farm's manager in the scene");
    // The language is read once for the title and the row texts. The amounts and the detail text
    // are chosen again whenever they are drawn.
    const bool vi = manager->CheckNgonNgu();
    const orders::Texts& t = orders::texts(vi);

    PanelWindow window = buildPanelWindow(gui, DialogDailyQuest::kName, kFrame, 560, t.questsTitle);
    Node& root = window.root;
    Node& frame = window.frame;
    auto& panel = root.add<DialogDailyQuest>(engine, *manager, quests);
    DialogDailyQuest* self = &panel;

    // Under the ribbon, the list of quests.
    auto& body = frame.add<LayoutGroup>();
    body.padding = {0, 0, 76, 0};
    ScrollList& list = ui::scrollList(frame, "List", kList, Axis::Vertical, 12, {15, 15, 6, 16});
    for (std::size_t i = 0; i < quests.size(); ++i) buildRow(list.content(), panel, int(i), quests[i], t, vi);
    // Laid out after the last row is in, so the content takes all the rows into account.
    list.layout();
    body.apply();

    Button& close = ui::button(frame, "btnClose", "svg:btn_close", {84, 84}, [self] { self->Close(); });
    close.node().add<LayoutIgnore>();
    ui::place(close.node(), Anchor::TopRight, {18, 18});

    // Must follow the backdrop and the frame, since Close and the loop below expect the detail
    // window to be child 2.
    Node& detail = buildDetail(root, panel);

    for (std::size_t i = 0; i < 3; ++i)
        if (Node* c = root.child(i)) c->setActive(false);

    namespace q = paths::dailyQuest;
    std::vector<std::string> children{q::kFrame,
                                      q::kList,
                                      q::kClose,
                                      q::kDetail,
                                      q::kDetailText,
                                      q::kDetailReward,
                                      q::kDetailRewardIcon,
                                      q::kDetailExp,
                                      q::kDetailClose};
    // Adds seven paths for each quest to the nine fixed ones; ten quests would give 79.
    for (std::size_t i = 0; i < quests.size(); ++i)
        for (const char* part : {q::kRowIcon, q::kRowText, q::kRowReward, q::kRowClaim, q::kRowClaimed,
                                 q::kRowProgress, q::kRowDetail})
            children.push_back(q::row(int(i), part));
    PanelStack::add(root, {.layer = StackLayer::Panel,
                           .close = [self] { self->Close(); },
                           .isOpen = [self] { return self->isOpen(); },
                           .preview = [self] { self->Open(); },
                           .children = std::move(children)});
    // Registered apart from the main panel, so the stack can close the detail window and leave the
    // list open.
    PanelStack::add(detail, {.layer = StackLayer::SubPanel,
                             .close = [self] { self->CloseDetail(); },
                             .isOpen = [self] { return self->detailOpen(); },
                             .preview = [self] { self->ShowDetail(0); }});

    if (Node* btn = engine.scene().find("btnDailyQuest")) {
        if (auto* b = btn->get<Button>())
            b->onClick = [] {
                // Goes through the shared pointer instead of capturing the panel, because the
                // button belongs to the HUD and may still be there when the panel is gone.
                if (DialogDailyQuest::instance) DialogDailyQuest::instance->Open();
            };
        Image& badge = ui::image(*btn, "thongBaoNv", "svg:badge_alert", {40, 40});
        badge.raycastTarget = false;
        ui::place(badge.node(), Anchor::TopRight, {4, 4});
        // Stays hidden until follow or check has a badge state to show.
        badge.node().setActive(false);
        panel.thongBaoNv = &badge.node();
    }
    return root;
}

} // namespace farm
