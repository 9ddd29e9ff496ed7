// The production panel: slots, recipe cards and their pop-up, the drag to order, slot purchase.
#include "production/DialogNhaMay.h"

#include "core/Counters.h"
#include "core/GameClock.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/NumberText.h"
#include "core/PanelStack.h"
#include "core/PanelWindow.h"
#include "core/ThongBaoController.h"
#include "core/TimerText.h"
#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollList.h"
#include "production/ItemVatPham.h"
#include "production/NhaMay.h"
#include "shell/btnSetting.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace farm {

// Runs the window of one factory at a time. Open records the factory's name and catalogue index,
// and the look-ups find the live factory, its record and its recipes from those two, so both must
// be set before slots or cards are drawn. The slot views show the count of open slots kept in the
// store and the factory's own queue. A card's drag goes through beginDrag, dragTo and endDrag,
// which previews the product in the next slot, tests room and ingredients, and ends in sanXuat,
// where stock is taken and the factory gets the order.
DialogNhaMay* DialogNhaMay::instance = nullptr;

namespace {

using ui::Anchor;

const Color kInk = Color::rgb(107, 63, 30);
const Color kGreenRim = Color::rgb(40, 100, 30, 230);
// A product waiting behind the one in production: faded and greyed.
const Color kWaiting = Color::rgb(150, 150, 150, 170);

constexpr Vec2 kFrame = {1120, 660};
constexpr Vec2 kSlot = {168, 168};
constexpr float kSlotGap = 24;
constexpr Vec2 kCard = {176, 210};
constexpr Vec2 kList = {900, 236};
// The column under the ribbon adds up to 78 + 198 (slot row) + 37 + 40 (hint) + 37 + 236 (cards) =
// 626 of the frame's 660, which leaves 34 below the cards. A change to one of these heights moves
// everything beneath it.
constexpr float kBelowRibbon = 78, kBodyGap = 37;
// The list's bottom stands 34 above the frame's and its middle 118 higher, at 152. An arrow 84
// high with its bottom at 110 has its middle at 110 + 42 = 152 too, so this value must follow any
// change to the column's heights.
constexpr float kArrowsUp = 110; // the arrows' bottom, beside the middle of the cards
constexpr Vec2 kInfo = {380, 330};
// Both the scale of a shown product and the divisor of the icon's size in buildSlot: the icon is
// built 100 / 0.7, about 143 wide, and drawn at 0.7, so it appears 100 wide. Hiding an icon is
// done by scale 0.
constexpr float kIconScale = 0.7f;
constexpr Vec2 kIconBox = {100, 100};

// Positions of a slot's children, used as indices by slotPart and checkSLOMo. They hold only while
// buildSlot creates the lock, the open part and the timer in this order.
enum SlotPart : std::size_t { kLock, kOpen, kTimer };
// The frame's children by position (0 is the title ribbon).
enum FramePart : std::size_t { kClosePart = 1, kSlotRow = 2, kHintPart = 3 };

struct Texts {
    const char* hint;
    const char* time;
    const char* stock;
};
constexpr Texts kVietnamese{"Kéo sản phẩm lên ô trống để sản xuất", "Thời gian", "Trong kho"};
constexpr Texts kEnglish{"Drag a product up into a free slot to make it", "Time", "In stock"};

void playClick() {
    if (btnSetting::instance) btnSetting::instance->click();
}

Label* labelOf(Node* n) {
    return n ? n->get<Label>() : nullptr;
}

} // namespace

DialogNhaMay::DialogNhaMay(Engine& engine, Manager& manager, const std::vector<int>& slotPrices)
    : engine_(engine), manager_(manager), slotPrices_(slotPrices) {}

// Clears the shared pointer only when it still names this panel, so the end of an old panel cannot
// wipe the pointer to a newer one. onDestroy makes the same test, and running both is harmless.
DialogNhaMay::~DialogNhaMay() {
    if (instance == this) instance = nullptr;
}

void DialogNhaMay::onDestroy() {
    if (instance == this) instance = nullptr;
}

// --- look-ups --------------------------------------------------------------------------------------

production::NhaMay* DialogNhaMay::factory() const {
    // The factory is looked up by name on each call and not kept, so a factory that has left the
    // scene gives null instead of a stale pointer. An empty name, as CLose leaves it, means no
    // factory is chosen.
    if (tenNM.empty()) return nullptr;
    Node* n = engine_.scene().find(tenNM);
    return n ? n->get<production::NhaMay>() : nullptr;
}

const farm::NhaMay* DialogNhaMay::record() const {
    const Manager* m = manager_.get();
    if (!m) return nullptr;
    if (auto i = catalogueIndex(idNM, m->nm.data.size())) return &m->nm.data[static_cast<std::size_t>(*i)];
    return nullptr;
}

// Takes a position in the current factory's recipe list, not a product id; the id is the record's
// idvatpham. Null when there is no valid record or the position is outside the list.
const VatPham* DialogNhaMay::recipe(int pos) const {
    const farm::NhaMay* r = record();
    if (!r) return nullptr;
    if (auto i = catalogueIndex(pos, r->vatPhams.size())) return &r->vatPhams[static_cast<std::size_t>(*i)];
    return nullptr;
}

int DialogNhaMay::slotPrice(int i) const {
    // A slot outside the price list reads as 0, both on the lock's label and in muaO.
    if (i < 0 || static_cast<std::size_t>(i) >= slotPrices_.size()) return 0;
    return slotPrices_[static_cast<std::size_t>(i)];
}

// Turns an ingredient's category and id into the store key of its stock. A category outside 0 to 3
// gives an empty key, which callers must test: checkNLieu refuses the recipe, TruNguyenLieu skips
// the line and showInfo leaves the amount blank.
std::string DialogNhaMay::stockKey(DataNhaMay::Loai loai, int id) {
    const int code = static_cast<int>(loai);
    if (code < 0 || code > 3) return {};
    return keys::stock(keys::ingredientStock(code), id);
}

std::string DialogNhaMay::ingredientIcon(const NguyenLieu& nl) const {
    const Manager* m = manager_.get();
    if (!m) return {};
    // The four catalogues hold different record types, so the caller passes a pointer to the
    // picture member to read. An id outside the catalogue gives an empty picture name.
    auto pick = [&](const auto& data, auto member) -> std::string {
        if (auto i = catalogueIndex(nl.id, data.size())) return data[static_cast<std::size_t>(*i)].*member;
        return {};
    };
    switch (nl.loai) {
        case DataNhaMay::Loai::nongsan:
            return pick(m->ns.data, &NongSan::iconsanpham);
        case DataNhaMay::Loai::spnhamay:
            return pick(m->vpnm.data, &SanPhamNM::iconOpen);
        case DataNhaMay::Loai::spcaylaunam:
            return pick(m->cln.data, &CayLauNam::iconsanpham);
        case DataNhaMay::Loai::spvatnuoi:
            return pick(m->vn.data, &VatNuoi::iconsanpham);
    }
    return {};
}

// Climbs from the content node over its viewport to the list itself, the nesting that scrollList
// makes. Null as soon as one step is absent, and the callers then leave out the scrolling.
ScrollList* DialogNhaMay::cardList() const {
    Node* c = content.get();
    Node* viewport = c ? c->parent() : nullptr;
    Node* list = viewport ? viewport->parent() : nullptr;
    return list ? list->get<ScrollList>() : nullptr;
}

Node* DialogNhaMay::slotPart(int slot, std::size_t part) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= mangItem.size()) return nullptr;
    Node* view = mangItem[static_cast<std::size_t>(slot)].get();
    return view ? view->child(part) : nullptr;
}

Image* DialogNhaMay::slotIcon(int slot) const {
    Node* open = slotPart(slot, kOpen);
    Node* icon = open ? open->child(std::size_t{0}) : nullptr;
    return icon ? icon->get<Image>() : nullptr;
}

void DialogNhaMay::notice(int id) const {
    if (ThongBaoController::instance) ThongBaoController::instance->ThongBaoCanvas(id);
}

bool DialogNhaMay::isOpen() const {
    // The root node itself is not switched by Open and CLose, only its children 0 and 1, so the
    // frame's own flag tells whether the panel shows.
    Node* frame = node().child(std::size_t{1});
    return frame && frame->activeSelf();
}

// --- opening and closing ---------------------------------------------------------------------------

void DialogNhaMay::Open(const std::string& name, int id) {
    playClick();
    if (Manager* m = manager_.get()) m->LockCam();
    // Name and index come before the drawing calls below: checkSLOMo reads the slot count and the
    // queue by name, and sinhMangVP reads the recipes by index.
    tenNM = name;
    idNM = id;
    for (std::size_t i = 0; i < 2; ++i)
        if (Node* c = node().child(i)) c->setActive(true);
    checkSLOMo();
    sinhMangVP();
    // Publishes which factory's panel is open; CLose overwrites it with kNoneOpen.
    engine_.store().setString(keys::chonnhamay(), name);
    const farm::NhaMay* r = record();
    if (Label* l = txtName.get())
        l->text = r ? (manager_.get() && manager_->CheckNgonNgu() ? r->nameVNI : r->nameENG) : std::string{};
    // Runs after checkSLOMo, which hides the timer first. With a product in the making the
    // countdown and the diamond price are written at once, so the texts left from the factory
    // shown before do not linger.
    if (production::NhaMay* f = factory(); f && f->checkSanXuat) setTime(f->time);
    // At tutorial step 4 the pointing hand shows the upward drag on the first card. The card
    // exists only after sinhMangVP, so this has to come last. sanXuat moves the step on to 5.
    if (engine_.store().getInt(keys::huongdan()) == 4)
        if (Node* c = content.get())
            if (Node* first = c->child(std::size_t{0}))
                if (Manager* m = manager_.get()) m->ShowBanTayKeoLen(*first);
}

void DialogNhaMay::CLose() {
    const PrefStore& store = engine_.store();
    // During the tutorial the panel stays open until the step is 5, which sanXuat sets after the
    // first order. A store without the step does not hold it open. The panel stack's close action
    // comes through here too and can be refused the same way.
    if (store.has(keys::huongdan()) && store.getInt(keys::huongdan()) != 5) return;
    if (!isOpen()) return;
    playClick();
    engine_.store().setString(keys::chonnhamay(), std::string(keys::kNoneOpen));
    // A drag still under way is dropped without an order: with dragging_ false, a later dragTo or
    // endDrag returns at once.
    dragging_ = false;
    checkKeo = false;
    hideInfo();
    if (Node* keo = node().child(std::size_t{3})) keo->setActive(false);
    if (Manager* m = manager_.get()) m->UnlockCam();
    for (std::size_t i = 0; i < 2; ++i)
        if (Node* c = node().child(i)) c->setActive(false);
    // Removes the cards from the last to the first. The loop ends only because destroy lowers
    // childCount at once; a delayed removal would keep it running forever.
    if (Node* c = content.get())
        while (c->childCount() > 0) engine_.scene().destroy(*c->child(c->childCount() - 1));
    // Cleared last. From here factory() gives null until the next Open.
    tenNM.clear();
}

// --- slots -----------------------------------------------------------------------------------------

void DialogNhaMay::checkSLOMo() {
    // Slots below `open` are usable, the one at `open` is shown locked with its price, and later
    // ones are hidden. With open = 2, slots 0 and 1 can produce, slot 2 is for sale and slot 3 is
    // not seen. When open equals kSlots no lock is left.
    const int open = std::clamp(engine_.store().getInt(keys::soosanxuat(tenNM)), 0, kSlots);
    for (std::size_t i = 0; i < mangItem.size(); ++i) {
        Node* view = mangItem[i].get();
        if (!view) continue;
        const int slot = static_cast<int>(i);
        view->setActive(slot <= open);
        if (Node* lock = view->child(kLock)) lock->setActive(slot == open);
        if (Node* o = view->child(kOpen)) o->setActive(slot < open);
        // Every timer starts hidden; checkIconSX below turns slot 0's on again if the factory has
        // something queued.
        if (Node* t = view->child(kTimer)) t->setActive(false);
        if (slot == open)
            if (Label* price = labelOf(view->findPath("Lock/Price")))
                price->text = numberText(slotPrice(slot), manager_.get() && manager_->CheckNgonNgu());
    }
    // The shown slots stand centred in their row.
    if (Node* frame = node().child(std::size_t{1}))
        if (Node* row = frame->child(kSlotRow))
            if (auto* g = row->get<LayoutGroup>()) g->apply();
    checkIconSX();
}

void DialogNhaMay::clearSlotIcon(int slot) {
    // The icon is shrunk to nothing, while its node stays active. showSlotProduct brings it back
    // by setting the scale.
    if (Image* img = slotIcon(slot)) img->node().setLocalScale({0, 0, 0});
}

// Draws one product in a slot: the iconOpen picture in full colour, or iconLock tinted with
// kWaiting when it stands behind another. An id that is not in the catalogue clears the slot, so
// no earlier picture stays behind.
void DialogNhaMay::showSlotProduct(int slot, int productId, bool waiting) {
    Image* img = slotIcon(slot);
    const Manager* m = manager_.get();
    if (!img || !m) return;
    const auto& vp = m->vpnm.data;
    auto i = catalogueIndex(productId, vp.size());
    if (!i) {
        clearSlotIcon(slot);
        return;
    }
    const SanPhamNM& p = vp[static_cast<std::size_t>(*i)];
    img->picture = waiting ? p.iconLock : p.iconOpen;
    img->color = waiting ? kWaiting : Color::white();
    img->node().setLocalScale({kIconScale, kIconScale, 1});
}

// Redraws the open slots from the factory's queue. With three open slots and the queue {7, 3},
// slot 0 shows 7 in colour with the timer, slot 1 shows 3 greyed and slot 2 is emptied. Without a
// factory the queue counts as empty, so `f` is read only where i < queued has shown that it
// exists.
void DialogNhaMay::checkIconSX() {
    const production::NhaMay* f = factory();
    const int open = std::clamp(engine_.store().getInt(keys::soosanxuat(tenNM)), 0, kSlots);
    const int queued = f ? static_cast<int>(f->mangSanXuat.size()) : 0;
    for (int i = 0; i < open && i < static_cast<int>(mangItem.size()); ++i) {
        if (i >= queued) {
            clearSlotIcon(i);
            continue;
        }
        showSlotProduct(i, f->mangSanXuat[static_cast<std::size_t>(i)], i > 0);
        if (i == 0)
            if (Node* t = slotPart(0, kTimer)) t->setActive(true);
    }
    if (queued == 0)
        if (Node* t = slotPart(0, kTimer)) t->setActive(false);
    // Must follow the timer changes above, since the hint's visibility is taken from the timer's.
    showHintWhileIdle();
    // The loop has just emptied the slot that held the dragged product's preview. If a product
    // finishes in mid-drag, the preview is drawn again in the slot that is now the next one.
    if (dragging_ && checkKeo) setIconKhiKeo();
}

void DialogNhaMay::showHintWhileIdle() {
    // The countdown under slot 0 takes the hint's room; by then the player has made something.
    const Node* timer = slotPart(0, kTimer);
    if (Node* frame = node().child(std::size_t{1}))
        if (Node* hint = frame->child(kHintPart)) hint->setActive(!(timer && timer->activeSelf()));
}

// Shows the remaining time under slot 0 and the diamond price worked out from that same time.
// Timer and hint share one space, so the hint is refreshed as soon as the timer is on.
void DialogNhaMay::setTime(int time) {
    if (Node* t = slotPart(0, kTimer)) {
        t->setActive(true);
        if (Label* l = labelOf(t->child(std::size_t{0}))) l->text = timerText(time);
    }
    showHintWhileIdle();
    if (Label* l = txtDiamond.get())
        l->text =
            numberText(production::NhaMay::diamondPrice(time), manager_.get() && manager_->CheckNgonNgu());
}

void DialogNhaMay::dungKimCuong() {
    playClick();
    if (production::NhaMay* f = factory()) f->dungKimCuong();
}

void DialogNhaMay::muaO(int i) {
    PrefStore& store = engine_.store();
    const int open = std::clamp(store.getInt(keys::soosanxuat(tenNM)), 0, kSlots);
    // Every slot's button calls this, so presses on slots already open are ignored here. Only the
    // slot right after the open ones can be bought, which keeps the open slots without gaps.
    if (i != open || open >= kSlots) return;
    const int price = slotPrice(i);
    // Having exactly the price is enough. A refusal returns before diamonds or the slot count
    // change.
    if (store.getInt(keys::diamond()) < price) {
        notice(notice::NotEnoughDiamonds);
        return;
    }
    playClick();
    if (Manager* m = manager_.get()) m->TangDiamond(-price);
    if (open <= kSlots - 1) store.setInt(keys::soosanxuat(tenNM), open + 1);
    // Redraws from the stored count, so the bought slot opens and the next one, if there is one,
    // appears with its own price.
    checkSLOMo();
}

void DialogNhaMay::btnNextandPre(int i) {
    ScrollList* list = cardList();
    if (!list) return;
    playClick();
    // One card per press, within the ends.
    const float step = kCard.x + 12;
    list->setContentOffset(
        std::clamp(list->contentOffset() + (i != 0 ? step : -step), 0.f, list->maxOffset()));
}

// --- recipe cards and their pop-up -----------------------------------------------------------------

void DialogNhaMay::sinhMangVP() {
    Node* c = content.get();
    const farm::NhaMay* r = record();
    const Manager* m = manager_.get();
    if (!c || !r || !m) return;
    while (c->childCount() > 0) engine_.scene().destroy(*c->child(c->childCount() - 1));
    ScrollList* list = cardList();
    const bool vi = m->CheckNgonNgu();
    for (std::size_t i = 0; i < r->vatPhams.size(); ++i) {
        const int id = r->vatPhams[i].idvatpham;
        const auto idx = catalogueIndex(id, m->vpnm.data.size());
        Node& card = ui::panel(*c, "ItemVP" + std::to_string(i), kCard, "svg:card");
        auto& item = card.add<ItemVatPham>();
        // The card carries both the recipe's position and the product's id. Both travel through
        // the drag, and sanXuat orders only if they still belong together.
        item.thutu = static_cast<int>(i);
        item.idVatPham = id;
        item.idNhaMay = idNM;
        if (list) item.scroll = list;
        const SanPhamNM* p = idx ? &m->vpnm.data[static_cast<std::size_t>(*idx)] : nullptr;
        Image& icon = ui::image(card, "Icon", p ? p->iconOpen : std::string{}, kIconBox);
        icon.raycastTarget = false;
        icon.preserveAspect = true;
        ui::place(icon.node(), Anchor::Top, {0, -14});
        Label& name = ui::label(card, "txtName", p ? (vi ? p->ten : p->name) : std::string{}, 24, kInk,
                                HAlign::Center, {kCard.x - 16, 34});
        name.bold = true;
        name.minFontSize = 14;
        ui::place(name.node(), Anchor::Bottom, {0, 44});
        Label& time = ui::label(card, "txtTime", timerText(p ? p->timesanxuat : 0), 22, kInk, HAlign::Center,
                                {kCard.x - 16, 30});
        ui::place(time.node(), Anchor::Bottom, {0, 12});
    }
    if (list) {
        // Lays the new cards out before the scroll goes back to the start, so the list no longer
        // works with the previous factory's cards.
        list->layout();
        list->setContentOffset(0);
    }
}

// Fills the pop-up for the recipe at `pos` and stands it over its card. Without a valid recipe or
// product it returns before touching the pop-up.
void DialogNhaMay::showInfo(int pos, Node& card) {
    Node* info = node().child(std::size_t{2});
    const VatPham* rec = recipe(pos);
    const Manager* m = manager_.get();
    if (!info || !rec || !m) return;
    const auto idx = catalogueIndex(rec->idvatpham, m->vpnm.data.size());
    if (!idx) return;
    const SanPhamNM& p = m->vpnm.data[static_cast<std::size_t>(*idx)];
    const PrefStore& store = engine_.store();
    const bool vi = m->CheckNgonNgu();
    const Texts& t = vi ? kVietnamese : kEnglish;
    // Above the card, kept on the screen.
    if (auto* cardRect = card.get<UiRect>())
        if (auto* r = info->get<UiRect>()) {
            const RectF s = cardRect->screenRect(nullptr);
            // Half the pop-up's width plus a margin of 10 limits its centre to 200 to 1080 on the
            // 1280 wide screen. A card 176 wide at x = 100 has its centre at 188, so the pop-up
            // moves to 200.
            const float x = std::clamp(s.x + s.w * 0.5f, kInfo.x * 0.5f + 10, 1280 - kInfo.x * 0.5f - 10);
            r->setAnchors({0, 0}, {0, 0});
            // The centre is half the pop-up's height above the card's top, less 20 so that the two
            // overlap a little. It is capped at 720 - 165 - 10 = 545 to keep the top on the
            // screen.
            r->setAnchoredPosition({x, std::min(s.y + s.h + kInfo.y * 0.5f - 20, 720 - kInfo.y * 0.5f - 10)});
        }
    info->setActive(true);
    if (Label* l = labelOf(info->child(std::size_t{0}))) l->text = vi ? p.ten : p.name;
    if (Label* l = labelOf(info->child(std::size_t{1})))
        l->text = std::string(t.time) + " " + timerText(p.timesanxuat);
    if (Label* l = labelOf(info->child(std::size_t{2})))
        l->text =
            std::string(t.stock) + " x" + numberText(store.getInt(keys::slvpnhamay(rec->idvatpham)), vi);
    Node* rows = info->child(std::size_t{3});
    if (!rows) return;
    // Rows are fixed and reused: one is filled for each ingredient and the rest are hidden. The
    // panel builds three, so a fourth ingredient would not be listed here, though checkNLieu and
    // TruNguyenLieu still count it.
    for (std::size_t k = 0; k < rows->childCount(); ++k) {
        Node* row = rows->child(k);
        const bool used = k < rec->nl.size();
        row->setActive(used);
        if (!used) continue;
        const NguyenLieu& nl = rec->nl[k];
        const std::string key = stockKey(nl.loai, nl.id);
        const int have = key.empty() ? 0 : store.getInt(key);
        if (Node* icon = row->child(std::size_t{0}))
            if (auto* img = icon->get<Image>()) img->picture = ingredientIcon(nl);
        if (Label* l = labelOf(row->child(std::size_t{1}))) {
            l->text = key.empty() ? std::string{} : numberText(have, vi) + "/" + numberText(nl.sl, vi);
            // Red marks what is short: a stock of 3 for a need of 5 reads 3/5 in red, while 5/5
            // stays in the normal ink.
            l->color = have >= nl.sl && !key.empty() ? kInk : Color::rgb(200, 40, 30);
        }
    }
}

void DialogNhaMay::hideInfo() {
    if (Node* info = node().child(std::size_t{2})) info->setActive(false);
}

// --- the drag --------------------------------------------------------------------------------------

bool DialogNhaMay::overDropZone(Vec2 screen) const {
    Node* frame = node().child(std::size_t{1});
    Node* zone = frame ? frame->child(kSlotRow) : nullptr;
    auto* r = zone && zone->activeInHierarchy() ? zone->get<UiRect>() : nullptr;
    return r && r->screenRect(nullptr).contains(screen);
}

// Tests two limits: the queue must be shorter than the number of open slots, and finished goods
// not yet collected count with the queue towards kMostProducts. With three open slots, two queued
// and none finished there is room as far as slots go; a third queued product fills them. `quiet`
// gives the answer without a notice.
bool DialogNhaMay::roomForOne(bool quiet) const {
    const PrefStore& store = engine_.store();
    const int open = std::clamp(store.getInt(keys::soosanxuat(tenNM)), 0, kSlots);
    const production::NhaMay* f = factory();
    // The live factory's lists are preferred; the stored counters stand in when the factory is not
    // found in the scene.
    const int queued = f ? static_cast<int>(f->mangSanXuat.size()) : store.getInt(keys::dangsanxuat(tenNM));
    const int finished = f ? static_cast<int>(f->finished().size()) : store.getInt(keys::sanxuatxong(tenNM));
    if (queued >= open) {
        if (!quiet) notice(notice::FactorySlotsBusy);
        return false;
    }
    if (finished + queued >= production::NhaMay::kMostProducts) {
        if (!quiet) notice(notice::FactoryHoldsFive);
        return false;
    }
    return true;
}

// Starts a drag from a card, keeping its recipe position and product id apart from thutu and idVP,
// which are set only once the row has accepted the product.
void DialogNhaMay::beginDrag(int pos, int idVatPham, Vec2 screen) {
    if (!isOpen()) return;
    dragging_ = true;
    dragThutu_ = pos;
    dragId_ = idVatPham;
    checkKeo = false;
    inside_ = false;
    Node* keo = node().child(std::size_t{3});
    const Manager* m = manager_.get();
    if (keo && m) {
        if (auto* img = keo->get<Image>()) {
            const auto idx = catalogueIndex(idVatPham, m->vpnm.data.size());
            img->picture = idx ? m->vpnm.data[static_cast<std::size_t>(*idx)].iconOpen : std::string{};
        }
        keo->setActive(true);
    }
    // Places the icon under the pointer at once and covers a drag that starts inside the drop
    // zone.
    dragTo(screen);
}

void DialogNhaMay::dragTo(Vec2 screen) {
    if (!dragging_) return;
    if (Node* keo = node().child(std::size_t{3}))
        if (auto* r = keo->get<UiRect>()) {
            r->setAnchors({0, 0}, {0, 0});
            // Just above the finger, so the finger does not hide it.
            r->setAnchoredPosition({screen.x, screen.y + 40});
        }
    const bool over = overDropZone(screen);
    if (over && !inside_) {
        // Entering the zone: a refusal speaks once per entry.
        inside_ = true;
        if (roomForOne(false)) {
            checkKeo = true;
            idVP = dragId_;
            thutu = dragThutu_;
            setIconKhiKeo();
        }
    } else if (!over && inside_) {
        // Leaving takes the preview away and resets inside_, so coming back tests the room again
        // and may give the notice again. inside_ follows the pointer, while checkKeo tells whether
        // the entry was accepted.
        inside_ = false;
        if (checkKeo) removeIconKeo();
        checkKeo = false;
    }
}

// The preview goes into the first slot after the queue: with two products queued that is slot 2.
// It is only a picture; the factory's queue is not touched.
void DialogNhaMay::setIconKhiKeo() {
    const production::NhaMay* f = factory();
    if (!f) return;
    const int queued = static_cast<int>(f->mangSanXuat.size());
    showSlotProduct(queued, idVP, false);
}

void DialogNhaMay::removeIconKeo() {
    const production::NhaMay* f = factory();
    const int queued = f ? static_cast<int>(f->mangSanXuat.size()) : 0;
    const int open = std::clamp(engine_.store().getInt(keys::soosanxuat(tenNM)), 0, kSlots);
    // Clears only a free open slot. If the queue has grown to fill all open slots in the meantime,
    // there is no preview slot left to empty.
    if (queued < open) clearSlotIcon(queued);
}

void DialogNhaMay::endDrag(Vec2 screen) {
    if (!dragging_) return;
    // The drop is handled here, once: the drag is over before anything else runs.
    dragging_ = false;
    if (Node* keo = node().child(std::size_t{3})) keo->setActive(false);
    // Worked out before checkKeo is reset below. A drop counts only if dragTo accepted the entry
    // and the release point itself is still in the row.
    const bool accepted = checkKeo && overDropZone(screen);
    // The preview goes on every outcome; a successful order is drawn again from the real queue by
    // checkIconSX.
    if (checkKeo) removeIconKeo();
    checkKeo = false;
    if (!accepted) {
        idVP = -1;
        return;
    }
    // The slot and capacity may have changed since the entry: test them again.
    if (!roomForOne(false)) return;
    if (!checkNLieu()) {
        notice(notice::MissingIngredients);
        return;
    }
    sanXuat();
}

// --- ingredients and ordering ----------------------------------------------------------------------

bool DialogNhaMay::checkNLieu() const {
    const VatPham* rec = recipe(thutu);
    if (!rec) return false;
    // A recipe naming one good twice needs the sum of both.
    std::map<std::string, long long> need;
    for (const NguyenLieu& nl : rec->nl) {
        const std::string key = stockKey(nl.loai, nl.id);
        if (key.empty()) return false;
        // If one good is listed as 2 and again as 3, the need is 5, so a stock of 4 fails although
        // it covers each line alone. A negative amount counts as 0, and the wide type keeps the
        // sum from overflowing.
        need[key] += std::max(0, nl.sl);
    }
    const PrefStore& store = engine_.store();
    for (const auto& [key, amount] : need)
        if (store.getInt(key) < amount) return false;
    return true;
}

// Takes the ingredients line by line, so a good listed twice is reduced twice, matching the sum in
// checkNLieu. It does not test the stock itself; endDrag runs checkNLieu first.
void DialogNhaMay::TruNguyenLieu() {
    const VatPham* rec = recipe(thutu);
    if (!rec) return;
    PrefStore& store = engine_.store();
    for (const NguyenLieu& nl : rec->nl) {
        const std::string key = stockKey(nl.loai, nl.id);
        if (!key.empty()) addToCounter(store, key, -std::max(0, nl.sl));
    }
}

void DialogNhaMay::sanXuat() {
    // The factory first: nothing is taken for a product that no factory will make.
    production::NhaMay* f = factory();
    const VatPham* rec = recipe(thutu);
    // The recipe must still be the accepted product and the factory must know it. All of this is
    // tested before TruNguyenLieu, because nothing after that call gives ingredients back.
    if (!f || !rec || rec->idvatpham != idVP || !f->product(idVP)) return;
    TruNguyenLieu();
    f->SetIDVatPham(idVP);
    // Resets the accepted product so that a second call without a new drag fails the test above.
    idVP = -1;
    checkIconSX();
    PrefStore& store = engine_.store();
    // The first order of the tutorial moves step 4 to 5, the step at which CLose lets the panel
    // shut, and the hand then points at the close button.
    if (store.getInt(keys::huongdan()) == 4) {
        store.setInt(keys::huongdan(), 5);
        if (Node* frame = node().child(std::size_t{1}))
            if (Node* close = frame->child(kClosePart))
                if (Manager* m = manager_.get()) m->ShowBanTayCanvas(*close);
    }
}

// --- the panel's tree ------------------------------------------------------------------------------

namespace {

// Builds one slot with its lock, open part and timer. All three exist in each slot, and checkSLOMo
// and checkIconSX choose which are seen.
void buildSlot(Node& row, DialogNhaMay& panel, int i, bool vi) {
    DialogNhaMay* self = &panel;
    Node& view = ui::panel(row, "Slot" + std::to_string(i), kSlot, "svg:card");
    view.add<Button>().onClick = [self, i] { self->muaO(i); };
    // 0 the lock: the diamond and the price side by side in the picture, "Unlock" under it
    LayoutGroup& lock = ui::row(view, "Lock", kSlot, 2, {0, 0, 22, 0}, Align::Center, Align::Start);
    Image& gem = ui::image(lock.node(), "Diamond", "svg:badge_diamond", {64, 64});
    // The diamond lies over the slot's own button, so it must not catch the press meant for muaO.
    gem.raycastTarget = false;
    Label& price = ui::label(lock.node(), "Price", "0", 34, kInk, HAlign::Left, {56, 64});
    price.bold = true;
    price.minFontSize = 18;
    Label& buy =
        ui::label(lock.node(), "Text", vi ? "Mở ô" : "Unlock", 22, kInk, HAlign::Center, {kSlot.x - 12, 30});
    buy.minFontSize = 14;
    // Keeps the word out of the row that sets diamond and price side by side; it is placed by hand
    // at the bottom instead.
    buy.node().add<LayoutIgnore>();
    ui::place(buy.node(), Anchor::Bottom, {0, 12});
    lock.apply();
    // 1 the open slot and its product
    Node& open = ui::group(view, "Open", kSlot);
    Image& icon = ui::image(open, "Icon", "", kIconBox * (1.f / kIconScale));
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    ui::place(icon.node(), Anchor::Center, {0, 10});
    icon.node().setLocalScale({0, 0, 0});
    // 2 the countdown and the diamond finish (slot 0 only)
    Node& timer = ui::group(view, "Timer", {kSlot.x, 96});
    // The group hangs below the slot: its bottom is 104 under the slot's and it is 96 high, so it
    // begins 8 beneath the card, in the space of the hint.
    ui::place(timer, Anchor::Bottom, {0, -104});
    Label& time = ui::label(timer, "txtTime", "0:00", 30, Color::white(), HAlign::Center, {kSlot.x, 36});
    time.bold = true;
    time.outline = Color::rgb(60, 40, 20, 230);
    ui::place(time.node(), Anchor::Top);
    Button& finish =
        ui::button(timer, "btnDiamond", "svg:btn_green", {150, 84}, [self] { self->dungKimCuong(); });
    ui::place(finish.node(), Anchor::Bottom, {0, -26});
    Label& cost = ui::label(finish.node(), "txtDiamond", "1", 30, Color::white(), HAlign::Right, {60, 50});
    cost.bold = true;
    cost.outline = kGreenRim;
    ui::place(cost.node(), Anchor::Center, {-26, 0});
    Image& costGem = ui::image(finish.node(), "Icon", "svg:badge_diamond", {46, 46});
    costGem.raycastTarget = false;
    ui::place(costGem.node(), Anchor::Center, {28, 0});
    timer.setActive(false);
    // Only slot 0 shows the countdown, so only its price label is kept for setTime.
    if (i == 0) panel.txtDiamond = &cost;
    // Slots are appended in building order, so the index in mangItem is the slot number that
    // slotPart and muaO use.
    panel.mangItem.emplace_back(&view);
}

} // namespace

// Builds the hidden panel under `gui`. Many look-ups go by child position, so the order of
// creation is part of the contract: the root has the backdrop, the frame, the pop-up and the
// dragged icon as 0 to 3, and the frame has the ribbon, close button, slots and hint as 0 to 3.
Node& buildDialogNhaMay(Engine& engine, Node& gui, const std::vector<int>& slotPrices) {
    Manager* manager = engine.scene().findComponent<Manager>(true);
    if (!manager) throw std::logic_error("the production panel needs the farm's manager in the scene");
    const bool vi = manager->CheckNgonNgu();
    const Texts& t = vi ? kVietnamese : kEnglish;

    PanelWindow window = buildPanelWindow(gui, DialogNhaMay::kName, kFrame, 560, "");
    Node& root = window.root;
    Node& frame = window.frame;
    auto& panel = root.add<DialogNhaMay>(engine, *manager, slotPrices);
    // The buttons' actions capture this pointer. They sit below the node that owns the component,
    // so they go when it goes.
    DialogNhaMay* self = &panel;
    panel.txtName = &window.title;

    // Under the ribbon, top to bottom: the slots, the hint and the recipe cards; the close
    // button and the list's arrows are chrome on the frame.
    auto& body = frame.add<LayoutGroup>();
    body.axis = Axis::Vertical;
    body.spacing = kBodyGap;
    body.padding = {0, 0, kBelowRibbon, 0};
    // 1 the close button
    Button& close = ui::button(frame, "btnClose", "svg:btn_close", {84, 84}, [self] { self->CLose(); });
    // Close button and arrows are children of the frame, whose column would otherwise give them a
    // place among the slots and cards.
    close.node().add<LayoutIgnore>();
    ui::place(close.node(), Anchor::TopRight, {18, 18});
    // 2 the slots: the drop zone, the shown ones centred
    const float rowWidth = DialogNhaMay::kSlots * kSlot.x + (DialogNhaMay::kSlots - 1) * kSlotGap;
    LayoutGroup& slots = ui::row(frame, "Slots", {rowWidth + 40, kSlot.y + 30}, kSlotGap, {}, Align::Center);
    for (int i = 0; i < DialogNhaMay::kSlots; ++i) buildSlot(slots.node(), panel, i, vi);
    slots.apply();
    // 3 the hint between the slots and the cards
    Label& hint = ui::label(frame, "Hint", t.hint, 26, kInk, HAlign::Center, {900, 40});
    hint.minFontSize = 16;
    // 4 the recipe cards
    ScrollList& list = ui::scrollList(frame, "List", kList, Axis::Horizontal, 12, {12, 12, 13, 13});
    panel.content = &list.content();
    // 5, 6 the arrows either side of the cards
    Button& prev =
        ui::button(frame, "btnPrev", "svg:btn_round_blue", {84, 84}, [self] { self->btnNextandPre(0); });
    prev.node().add<LayoutIgnore>();
    ui::place(prev.node(), Anchor::BottomLeft, {26, kArrowsUp});
    ui::label(prev.node(), "Text", "<", 44, Color::white()).bold = true;
    Button& next =
        ui::button(frame, "btnNext", "svg:btn_round_blue", {84, 84}, [self] { self->btnNextandPre(1); });
    next.node().add<LayoutIgnore>();
    ui::place(next.node(), Anchor::BottomRight, {-26, kArrowsUp});
    ui::label(next.node(), "Text", ">", 44, Color::white()).bold = true;
    body.apply();

    // 2 the card's pop-up
    Node& info = ui::panel(root, "Info", kInfo, "svg:panel_frame");
    // The pop-up overlaps its card, so its picture must let the pointer through to the card below.
    info.get<Image>()->raycastTarget = false;
    Label& infoName = ui::label(info, "txtName", "", 32, kInk, HAlign::Center, {kInfo.x - 40, 44});
    infoName.bold = true;
    infoName.minFontSize = 18;
    ui::place(infoName.node(), Anchor::Top, {0, -24});
    Label& infoTime = ui::label(info, "txtTime", "", 24, kInk, HAlign::Left, {kInfo.x - 60, 32});
    ui::place(infoTime.node(), Anchor::Top, {0, -72});
    Label& infoStock = ui::label(info, "txtSlkho", "", 24, kInk, HAlign::Left, {kInfo.x - 60, 32});
    ui::place(infoStock.node(), Anchor::Top, {0, -104});
    LayoutGroup& rows = ui::column(info, "Rows", {kInfo.x - 60, 180}, 6);
    ui::place(rows.node(), Anchor::Top, {0, -140});
    for (int k = 0; k < 3; ++k) {
        Node& r = ui::group(rows.node(), "Row" + std::to_string(k), {kInfo.x - 60, 56});
        Image& icon = ui::image(r, "Icon", "", {52, 52});
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        ui::place(icon.node(), Anchor::Left, {10, 0});
        Label& amount = ui::label(r, "txtSL", "", 28, kInk, HAlign::Left, {200, 44});
        amount.bold = true;
        ui::place(amount.node(), Anchor::Left, {80, 0});
    }
    rows.apply();
    info.setActive(false);

    // 3 the dragged icon, over everything of the panel
    Image& keo = ui::image(root, "Keo", "", kIconBox);
    // The icon follows the finger and must not catch the pointer itself.
    keo.raycastTarget = false;
    keo.preserveAspect = true;
    keo.node().setActive(false);

    // Hidden only after the tree is complete and laid out; the pop-up and the dragged icon have
    // been switched off above.
    for (std::size_t i = 0; i < 2; ++i)
        if (Node* c = root.child(i)) c->setActive(false);

    // Gives the panel stack the same ways in and out as the game uses, so a close from the stack
    // also ends a drag, frees the camera and respects the tutorial's hold in CLose.
    PanelStack::add(
        root, {.layer = StackLayer::Panel,
               .close = [self] { self->CLose(); },
               .isOpen = [self] { return self->isOpen(); },
               .preview = [self] { self->Open("NhaMayBot", 0); },
               .children = {paths::factory::kFrame, paths::factory::kTitle, paths::factory::kClose,
                            paths::factory::kSlots, paths::factory::slot(2, "Lock/Price"),
                            paths::factory::slot(0, "Timer/btnDiamond/txtDiamond"),
                            paths::factory::slot(0, "Timer/txtTime"), paths::factory::slot(0, "Open/Icon"),
                            paths::factory::kList, paths::factory::kContent, paths::factory::kHint,
                            paths::factory::kPrev, paths::factory::kNext, paths::factory::kInfo,
                            paths::factory::kInfoRows, paths::factory::kDragged}});
    return root;
}

} // namespace farm
