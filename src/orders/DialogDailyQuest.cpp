// The daily quest panel: building the rows, drawing their states, claims, the detail window.
#include "orders/DialogDailyQuest.h"

#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/NumberText.h"
#include "core/PanelStack.h"
#include "core/PanelWindow.h"
#include "core/ThongBaoController.h"
#include "orders/DailyQuestProgress.h"
#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Build.h"
#include "shell/btnSetting.h"

#include <algorithm>
#include <stdexcept>

namespace farm {

DialogDailyQuest* DialogDailyQuest::instance = nullptr;

namespace {

using ui::Anchor;

const Color kInk = Color::rgb(107, 63, 30);
const Color kGreenRim = Color::rgb(40, 100, 30, 230);

constexpr Vec2 kFrame = {1180, 680};
constexpr Vec2 kList = {1120, 540};
constexpr Vec2 kRow = {1090, 118};

enum Part : std::size_t { kIcon, kMota, kReward, kClaim, kClaimed, kProgress, kDetailButton };

// The picture of each quest type, in type order: what the quest asks the player to do.
constexpr const char* kQuestIcons[] = {
    "svg:crop_wheat_3",     "svg:crop_sprout", "emoji:🍯",        "svg:gift_box",
    "svg:fruit_tree",       "svg:pen_cow",     "emoji:🥚",     "svg:factory_bakery",
    "svg:tool_fertiliser1", "svg:tool_water1", "svg:badge_coin",
};

struct Texts {
    const char* title;
    const char* claim;
    const char* claimed;
    const char* detail;
    const char* reward;
};
constexpr Texts kVietnamese{"Nhiệm vụ hằng ngày", "Nhận", "Đã nhận", "Chi tiết", "Phần thưởng"};
constexpr Texts kEnglish{"Daily quests", "Claim", "Claimed", "Details", "Reward"};

void playClick() {
    if (btnSetting::instance) btnSetting::instance->click();
}
void playHarvest() {
    if (btnSetting::instance) btnSetting::instance->thuHoach();
}
void showNotice(int n) {
    if (ThongBaoController::instance) ThongBaoController::instance->ThongBaoCanvas(n);
}

void fitIcon(Image& img, Vec2 box) {
    img.preserveAspect = true;
    if (auto* r = img.node().get<UiRect>()) r->setSize(box);
}

} // namespace

DialogDailyQuest::DialogDailyQuest(Engine& engine, Manager& manager, const std::vector<mangNV>& quests)
    : mangnv(quests), engine_(engine), manager_(manager) {}

DialogDailyQuest::~DialogDailyQuest() {
    if (instance == this) instance = nullptr;
}

void DialogDailyQuest::onDestroy() {
    if (followed_ && followed_ == DailyQuestProgress::instance) followed_->onBadge = nullptr;
    followed_ = nullptr;
    if (instance == this) instance = nullptr;
}

void DialogDailyQuest::follow(DailyQuestProgress* counting) {
    followed_ = counting;
    if (!counting) return;
    counting->onBadge = [this](bool shown) { setBadge(shown); };
    setBadge(counting->thongBaoNv);
}

void DialogDailyQuest::update(float) {
    if (DailyQuestProgress::instance != followed_) follow(DailyQuestProgress::instance);
}

void DialogDailyQuest::setBadge(bool shown) {
    if (Node* b = thongBaoNv.get()) b->setActive(shown);
}

void DialogDailyQuest::CheckMission(int idNV, int sl) {
    if (DailyQuestProgress* q = DailyQuestProgress::instance) q->CheckMission(idNV, sl);
}

void DialogDailyQuest::check() {
    if (DailyQuestProgress* q = DailyQuestProgress::instance) {
        q->check();
        setBadge(q->thongBaoNv);
    }
}

bool DialogDailyQuest::isOpen() const {
    Node* frame = node().child(std::size_t{1});
    return frame && frame->activeSelf();
}

bool DialogDailyQuest::detailOpen() const {
    Node* d = Detail.get();
    return d && d->activeSelf();
}

void DialogDailyQuest::Open() {
    if (engine_.store().has(keys::huongdan())) {
        showNotice(notice::NotDuringTutorial);
        return;
    }
    playClick();
    if (Manager* m = manager_.get()) m->LockCam();
    for (std::size_t i = 0; i < 2; ++i)
        if (Node* c = node().child(i)) c->setActive(true);
    LoadNV();
}

void DialogDailyQuest::LoadNV() {
    const PrefStore& store = engine_.store();
    const bool vi = manager_.get() && manager_->CheckNgonNgu();
    for (std::size_t i = 0; i < ItemNV.size() && i < mangnv.size(); ++i) {
        Node* row = ItemNV[i].get();
        if (!row) continue;
        const mangNV& q = mangnv[i];
        const int p = store.getInt(keys::slnv(int(i)));
        const bool claimed = store.has(keys::hoanthanhnv(int(i)));
        const bool reached = p >= q.slComplete;
        if (Node* reward = row->child(kReward)) {
            if (auto* l = reward->get<Label>()) l->text = numberText(q.slThuong, vi);
            if (Node* icon = reward->child(std::size_t{0}))
                if (auto* img = icon->get<Image>()) img->picture = q.loaiThuong != 0 ? diamond : coin;
            reward->setActive(!claimed);
        }
        if (Node* box = row->child(kProgress)) {
            if (Node* text = box->child(std::size_t{0}))
                if (auto* l = text->get<Label>())
                    l->text = numberText(p, vi) + "/" + numberText(q.slComplete, vi);
            if (Node* fill = box->findPath("Bar/Fill"))
                if (auto* img = fill->get<Image>())
                    img->fillAmount =
                        q.slComplete > 0 ? std::clamp(float(p) / float(q.slComplete), 0.f, 1.f) : 1.f;
            box->setActive(!reached && !claimed);
        }
        if (Node* claim = row->child(kClaim)) claim->setActive(reached && !claimed);
        if (Node* mark = row->child(kClaimed)) mark->setActive(claimed);
    }
}

void DialogDailyQuest::ReceivedGift(int idnv) {
    DailyQuestProgress* q = DailyQuestProgress::instance;
    if (!q || idnv < 0 || idnv >= q->questCount()) return;
    switch (q->ReceivedGift(idnv)) {
        case DailyQuestProgress::Claim::AlreadyClaimed:
            showNotice(notice::QuestRewardAlreadyClaimed);
            return;
        case DailyQuestProgress::Claim::NotReached:
            return;
        case DailyQuestProgress::Claim::Claimed:
            break;
    }
    playHarvest();
    setBadge(q->thongBaoNv);
    LoadNV();
}

void DialogDailyQuest::ShowDetail(int idnv) {
    if (idnv < 0 || std::size_t(idnv) >= mangnv.size()) return;
    const mangNV& q = mangnv[std::size_t(idnv)];
    const bool vi = manager_.get() && manager_->CheckNgonNgu();
    playClick();
    if (Node* d = Detail.get()) d->setActive(true);
    if (Label* l = txtDetail.get()) l->text = vi ? q.Mota : q.Detail;
    if (Label* l = txtTien.get()) {
        l->text = numberText(q.slThuong, vi);
        if (Node* icon = l->node().child(std::size_t{0}))
            if (auto* img = icon->get<Image>()) img->picture = q.loaiThuong != 0 ? diamond : coin;
    }
    if (Label* l = txtExp.get()) l->text = numberText(q.exp, vi);
}

void DialogDailyQuest::CloseDetail() {
    if (!detailOpen()) return;
    playClick();
    if (Node* d = Detail.get()) d->setActive(false);
}

void DialogDailyQuest::Close() {
    if (!isOpen() && !detailOpen()) return;
    playClick();
    if (Manager* m = manager_.get()) m->UnlockCam();
    for (std::size_t i = 0; i < 3; ++i)
        if (Node* c = node().child(i)) c->setActive(false);
}

// --- the panel's tree ----------------------------------------------------------------------------

namespace {

void buildRow(Node& content, DialogDailyQuest& panel, int i, const mangNV& q, const Texts& t, bool vi) {
    DialogDailyQuest* self = &panel;
    Node& row = ui::panel(content, "ItemNV" + std::to_string(i), kRow, "svg:quest_row");
    // 0 the quest's picture on its round plate
    Image& icon = ui::image(
        row, "Icon", std::size_t(i) < std::size(kQuestIcons) ? kQuestIcons[i] : "svg:star_level", {80, 80});
    icon.raycastTarget = false;
    fitIcon(icon, {80, 80});
    ui::place(icon.node(), Anchor::Left, {22, 0});
    // 1 what to do
    Label& mota = ui::label(row, "txtMota", vi ? q.Mota : q.Detail, 27, kInk, HAlign::Left, {400, 96});
    mota.bold = true;
    mota.wrap = true;
    mota.minFontSize = 18;
    ui::place(mota.node(), Anchor::Left, {118, 0});
    // 2 the reward amount, its icon on its left
    Label& reward = ui::label(row, "Reward", numberText(q.slThuong, vi), 30, kInk, HAlign::Left, {110, 50});
    reward.bold = true;
    reward.minFontSize = 20;
    ui::place(reward.node(), Anchor::Left, {680, 0});
    Image& rewardIcon =
        ui::image(reward.node(), "Icon", q.loaiThuong != 0 ? panel.diamond : panel.coin, {52, 52});
    rewardIcon.raycastTarget = false;
    ui::place(rewardIcon.node(), Anchor::Left, {-58, 0});
    // 3 the claim button
    Button& claim =
        ui::button(row, "btnClaim", "svg:btn_green", {220, 88}, [self, i] { self->ReceivedGift(i); });
    ui::place(claim.node(), Anchor::Right, {-20, 0});
    Label& claimText = ui::label(claim.node(), "Text", t.claim, 30, Color::white());
    claimText.bold = true;
    claimText.outline = kGreenRim;
    claimText.minFontSize = 18;
    claim.node().setActive(false);
    // 4 the claimed mark
    Node& mark = ui::group(row, "Claimed", {220, 88});
    ui::place(mark, Anchor::Right, {-20, 0});
    Image& tick = ui::image(mark, "Tick", "svg:check_mark", {64, 64});
    tick.raycastTarget = false;
    ui::place(tick.node(), Anchor::Left, {8, 0});
    Label& markText =
        ui::label(mark, "Text", t.claimed, 28, Color::rgb(60, 130, 40), HAlign::Left, {140, 50});
    markText.bold = true;
    markText.minFontSize = 18;
    ui::place(markText.node(), Anchor::Left, {78, 0});
    mark.setActive(false);
    // 5 the progress: "p/count" over a bar
    Node& progress = ui::group(row, "Progress", {250, 88});
    ui::place(progress, Anchor::Right, {-4, 0});
    Label& count =
        ui::label(progress, "Text", "0/" + numberText(q.slComplete, vi), 26, kInk, HAlign::Center, {230, 36});
    count.bold = true;
    count.minFontSize = 16;
    ui::place(count.node(), Anchor::Top, {0, -4});
    Node& bar = ui::panel(progress, "Bar", {230, 30}, "svg:progress_bg");
    bar.get<Image>()->raycastTarget = false;
    ui::place(bar, Anchor::Bottom, {0, 10});
    Image& fill = ui::image(bar, "Fill", "svg:progress_fill", {230, 30});
    fill.fill = FillKind::Horizontal;
    fill.fillAmount = 0;
    fill.raycastTarget = false;
    // 6 the detail button
    Button& info = ui::button(row, "btnDetail", "svg:btn_info", {84, 84}, [self, i] { self->ShowDetail(i); });
    ui::place(info.node(), Anchor::Left, {526, 0});
    panel.ItemNV.emplace_back(&row);
}

} // namespace

Node& buildDailyQuest(Engine& engine, Node& gui, const std::vector<mangNV>& quests) {
    Manager* manager = engine.scene().findComponent<Manager>(true);
    if (!manager) throw std::logic_error("the daily quests need the farm's manager in the scene");
    const bool vi = manager->CheckNgonNgu();
    const Texts& t = vi ? kVietnamese : kEnglish;

    PanelWindow window = buildPanelWindow(gui, DialogDailyQuest::kName, kFrame, 560, t.title);
    Node& root = window.root;
    Node& frame = window.frame;
    auto& panel = root.add<DialogDailyQuest>(engine, *manager, quests);
    DialogDailyQuest* self = &panel;

    ScrollList& list = ui::scrollList(frame, "List", kList, Axis::Vertical, 12, {15, 15, 6, 16});
    ui::place(list.node(), Anchor::Top, {0, -84});
    for (std::size_t i = 0; i < quests.size(); ++i) buildRow(list.content(), panel, int(i), quests[i], t, vi);
    list.layout();

    Button& close = ui::button(frame, "btnClose", "svg:btn_close", {84, 84}, [self] { self->Close(); });
    ui::place(close.node(), Anchor::TopRight, {18, 18});

    // The detail window, over the list.
    Node& detail = ui::panel(root, "Detail", {0, 0});
    ui::stretch(detail);
    detail.add<Image>().color = Color::rgb(20, 30, 20, 90);
    Node& box = ui::panel(detail, "Frame", {640, 360}, "svg:panel_frame");
    Label& text = ui::label(box, "txtDetail", "", 30, kInk, HAlign::Center, {520, 120});
    text.bold = true;
    text.wrap = true;
    text.minFontSize = 20;
    ui::place(text.node(), Anchor::Top, {0, -44});
    Label& tien = ui::label(box, "txtTien", "0", 34, kInk, HAlign::Left, {160, 60});
    tien.bold = true;
    ui::place(tien.node(), Anchor::Center, {-60, -50});
    Image& tienIcon = ui::image(tien.node(), "Icon", panel.coin, {60, 60});
    tienIcon.raycastTarget = false;
    ui::place(tienIcon.node(), Anchor::Left, {-66, 0});
    Label& exp = ui::label(box, "txtExp", "0", 34, kInk, HAlign::Left, {120, 60});
    exp.bold = true;
    ui::place(exp.node(), Anchor::Center, {160, -50});
    Image& star = ui::image(exp.node(), "Icon", "svg:star_level", {60, 60});
    star.raycastTarget = false;
    ui::place(star.node(), Anchor::Left, {-66, 0});
    Button& detailClose =
        ui::button(box, "btnClose", "svg:btn_close", {84, 84}, [self] { self->CloseDetail(); });
    ui::place(detailClose.node(), Anchor::TopRight, {18, 18});
    panel.Detail = &detail;
    panel.txtDetail = &text;
    panel.txtTien = &tien;
    panel.txtExp = &exp;

    for (std::size_t i = 0; i < 3; ++i)
        if (Node* c = root.child(i)) c->setActive(false);

    PanelStack::add(root, {.layer = StackLayer::Panel,
                           .close = [self] { self->Close(); },
                           .isOpen = [self] { return self->isOpen(); },
                           .preview = [self] { self->Open(); }});
    PanelStack::add(detail, {.layer = StackLayer::SubPanel,
                             .close = [self] { self->CloseDetail(); },
                             .isOpen = [self] { return self->detailOpen(); },
                             .preview = [self] { self->ShowDetail(0); }});

    if (Node* btn = engine.scene().find("btnDailyQuest")) {
        if (auto* b = btn->get<Button>())
            b->onClick = [] {
                if (DialogDailyQuest::instance) DialogDailyQuest::instance->Open();
            };
        Image& badge = ui::image(*btn, "thongBaoNv", "svg:badge_alert", {40, 40});
        badge.raycastTarget = false;
        ui::place(badge.node(), Anchor::TopRight, {4, 4});
        badge.node().setActive(false);
        panel.thongBaoNv = &badge.node();
    }
    return root;
}

} // namespace farm
