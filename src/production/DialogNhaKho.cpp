// The warehouse panel: building it, its tabs, the running sell-all total and the single sale.
#include "production/DialogNhaKho.h"

#include "core/Counters.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/NumberText.h"
#include "core/PanelStack.h"
#include "core/PanelWindow.h"
#include "core/ThongBaoController.h"
#include "platform/engine/Engine.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Slider.h"
#include "production/ItemKho.h"
#include "shell/btnSetting.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace farm {

// The panel that awoke last. awake() sets it, while onDestroy() and the destructor clear it, so
// code outside the panel, such as the warehouse button's handler, has to test it for null at the
// moment of use.
DialogNhaKho* DialogNhaKho::instance = nullptr;

namespace {

const Color kTitle = Color::rgb(255, 250, 235);
const Color kInk = Color::rgb(107, 63, 30);
const Color kSoftInk = Color::rgb(140, 96, 56);

// The window, on the 1280 x 720 reference: the shop's frame, the ribbon over its top.
constexpr Vec2 kFrame = {1180, 680};
constexpr float kRibbonRoom = 62; // under the title ribbon
constexpr float kTouch = 84;      // the smallest thing a finger presses
constexpr Vec2 kTab = {200, kTouch};
// Five tabs of 200 and four gaps of 10 take 1040 of the row's 1120, so a sixth tab of this width
// would not fit.
constexpr float kTabGap = 10;
constexpr Vec2 kList = {1120, 428};
constexpr int kPerLine = 6;
constexpr float kCardGap = 12;
constexpr Vec2 kSellAll = {560, kTouch};
// The sale panel.
constexpr Vec2 kSaleFrame = {660, 500};
constexpr float kSaleInner = 580;
constexpr float kEndWidth = 110; // room for "999.999" at either end of the slider
constexpr float kKnobHalf = 34;  // half the knob's picture, and a little air
// The sale's price: the coin and the number after it, centred as one (the box follows the
// number's length, see showSalePrice).
constexpr float kPriceFont = 30, kPriceMax = 420;
constexpr float kDigit = 0.6f * kPriceFont; // a digit's width in the bold face, roughly

// The fixed texts of the panel, chosen once when it is built.
struct Texts {
    const char* title;
    // Indexed by tab number: 0 is the whole warehouse and tab n shows the category numbered n - 1,
    // so the order must follow the numbers of Loai.
    const char* tabs[DialogNhaKho::kTabs];
    const char* sell;
    const char* empty;     // the whole warehouse
    const char* emptyKind; // a tab of one kind
};
constexpr Texts kVietnamese{"Nhà kho",
                            {"Tất cả", "Nông sản", "Trái cây", "Vật nuôi", "Nhà máy"},
                            "Bán",
                            "Kho trống",
                            "Chưa có hàng loại này"};
constexpr Texts kEnglish{"Warehouse",
                         {"All", "Crops", "Fruit", "Animal goods", "Goods"},
                         "Sell",
                         "The warehouse is empty",
                         "Nothing of this kind yet"};

// Used in error messages and also in the card nodes' names, where "ItemKho_nongsan1" is part of a
// path given to PanelStack. Changing a word here renames those nodes.
const char* loaiName(DialogNhaKho::Loai l) {
    switch (l) {
        case DialogNhaKho::Loai::nongsan:
            return "nongsan";
        case DialogNhaKho::Loai::cayanqua:
            return "cayanqua";
        case DialogNhaKho::Loai::vatnuoi:
            return "vatnuoi";
        case DialogNhaKho::Loai::spnhamay:
            return "spnhamay";
        case DialogNhaKho::Loai::huy:
            return "huy";
    }
    // Reached only by a number cast to Loai that matches none of its names.
    return "?";
}

// The catalogue record of good `id`, with a message naming the category when it has none.
template <class Record>
const Record& recordAt(const std::vector<Record>& data, DialogNhaKho::Loai l, int id) {
    // The sign is tested first, since a negative id turned into size_t would become a huge index.
    if (id < 0 || static_cast<std::size_t>(id) >= data.size())
        throw std::out_of_range(std::string("warehouse: no ") + loaiName(l) + " record " +
                                std::to_string(id) + " (the catalogue has " + std::to_string(data.size()) +
                                ")");
    return data[static_cast<std::size_t>(id)];
}

// A whole-number slider `width` long that a finger works: pressed anywhere in a kTouch-high band
// over its thin track, its knob a kTouch square around the drawn knob.
//   "slider": 0 "Track" (0 "Fill"), 1 "Knob" (0 "Picture")
Slider& fingerSlider(Node& parent, float width) {
    ui::SliderLook bare;
    bare.track = bare.fill = bare.knob = "";
    // The slider's node is the full touch band and stays the press target; the thin track, the
    // fill and the knob's picture are drawn inside it with raycastTarget off.
    Slider& slider = ui::slider(parent, "slider", {width, kTouch}, 0, 1, 0, true, bare);
    Image& track = ui::image(slider.node(), "Track", "svg:slider_track", {width, 28});
    track.raycastTarget = false;
    Image& fill = ui::image(track.node(), "Fill", "svg:progress_fill", {width, 28});
    ui::stretch(fill.node());
    fill.raycastTarget = false;
    // A child of the slider's node and not of the track, because Slider::refresh anchors it by
    // fractions of its parent. At either end of the range the knob is anchored on the band's edge,
    // so part of it reaches past that edge.
    Node& knob = ui::group(slider.node(), "Knob", {kTouch, kTouch});
    ui::image(knob, "Picture", "svg:slider_knob", {60, 60}).raycastTarget = false;
    slider.setParts(&fill, knob.get<UiRect>());
    slider.refresh();
    return slider;
}

// Being noreturn, it can close the switch functions below without a return value. They come here
// for huy and for a number outside the enum.
[[noreturn]] void noGoods(DialogNhaKho::Loai l) {
    throw std::invalid_argument(std::string("warehouse: category ") + loaiName(l) + " (" +
                                std::to_string(static_cast<int>(l)) + ") holds no goods");
}

} // namespace

DialogNhaKho::DialogNhaKho(Manager& manager) : manager_(manager) {}

DialogNhaKho::~DialogNhaKho() {
    // Clears the pointer only if it is still this panel's, so a panel that goes late does not wipe
    // out the entry of one that awoke after it.
    if (instance == this) instance = nullptr;
}

void DialogNhaKho::awake() {
    instance = this;
}

void DialogNhaKho::onDestroy() {
    if (instance == this) instance = nullptr;
}

// The reference is looked up at each use and never yields null to the caller: a manager that has
// gone ends in an exception.
Manager& DialogNhaKho::manager() const {
    Manager* m = manager_.get();
    if (!m) throw std::logic_error("the warehouse panel outlived the farm's manager");
    return *m;
}

// --- the goods ---------------------------------------------------------------------------------

int DialogNhaKho::recordCount(Loai l) const {
    // The size of the category's catalogue. Valid ids run from 0 to one below it, and sinhItem
    // makes a card for each, in stock or not.
    const Manager& m = manager();
    switch (l) {
        case Loai::nongsan:
            return static_cast<int>(m.ns.data.size());
        case Loai::cayanqua:
            return static_cast<int>(m.cln.data.size());
        case Loai::vatnuoi:
            return static_cast<int>(m.vn.data.size());
        case Loai::spnhamay:
            return static_cast<int>(m.vpnm.data.size());
        case Loai::huy:
            break;
    }
    noGoods(l);
}

// The language is asked for on each call, so a name fetched after a switch comes in the new
// language. An id outside the catalogue throws from recordAt.
std::string DialogNhaKho::tenVP(Loai l, int id) const {
    const Manager& m = manager();
    const bool vi = m.CheckNgonNgu();
    switch (l) {
        case Loai::nongsan: {
            const auto& r = recordAt(m.ns.data, l, id);
            return vi ? r.nameVNI : r.nameENG;
        }
        case Loai::cayanqua: {
            const auto& r = recordAt(m.cln.data, l, id);
            return vi ? r.NameVNISP : r.NameENGSP;
        }
        case Loai::vatnuoi: {
            const auto& r = recordAt(m.vn.data, l, id);
            return vi ? r.NameVNISP : r.NameENGSP;
        }
        case Loai::spnhamay: {
            const auto& r = recordAt(m.vpnm.data, l, id);
            return vi ? r.ten : r.name;
        }
        case Loai::huy:
            break;
    }
    noGoods(l);
}

std::string DialogNhaKho::iconVP(Loai l, int id) const {
    const Manager& m = manager();
    switch (l) {
        case Loai::nongsan:
            return recordAt(m.ns.data, l, id).iconsanpham;
        case Loai::cayanqua:
            return recordAt(m.cln.data, l, id).iconsanpham;
        case Loai::vatnuoi:
            return recordAt(m.vn.data, l, id).iconsanpham;
        case Loai::spnhamay:
            // Factory goods keep their picture in iconOpen, where the other three categories use
            // iconsanpham.
            return recordAt(m.vpnm.data, l, id).iconOpen;
        case Loai::huy:
            break;
    }
    noGoods(l);
}

// The price of one piece; the sale multiplies it by the chosen quantity.
int DialogNhaKho::giaBan(Loai l, int id) const {
    const Manager& m = manager();
    switch (l) {
        case Loai::nongsan:
            return recordAt(m.ns.data, l, id).giaban;
        case Loai::cayanqua:
            return recordAt(m.cln.data, l, id).giaban;
        case Loai::vatnuoi:
            return recordAt(m.vn.data, l, id).giaban;
        case Loai::spnhamay:
            return recordAt(m.vpnm.data, l, id).giaban;
        case Loai::huy:
            break;
    }
    noGoods(l);
}

// Read from the store on each call, with no copy kept in the panel. The category's number is part
// of the key, so renumbering Loai would make existing saves point at other goods.
int DialogNhaKho::soLuong(Loai l, int id) const {
    if (l == Loai::huy) noGoods(l);
    return manager().engine().store().getInt(keys::stock(keys::warehouseStock(static_cast<int>(l)), id));
}

// Stores the count as given. Nothing on show is told about it, so a caller refreshes the cards
// afterwards, as BtnBan does.
void DialogNhaKho::setSoLuong(Loai l, int id, int count) {
    if (l == Loai::huy) noGoods(l);
    manager().engine().store().setInt(keys::stock(keys::warehouseStock(static_cast<int>(l)), id), count);
}

// The cards come in the order of the content's children, hidden ones included, so a card keeps its
// position whichever tab is showing. BanNhieu relies on that to match cards with mangStt. Without
// a content node the list is empty.
std::vector<ItemKho*> DialogNhaKho::cards() const {
    std::vector<ItemKho*> out;
    if (Node* c = content.get())
        for (auto& child : c->children())
            if (auto* card = child->get<ItemKho>()) out.push_back(card);
    return out;
}

// Asks the frame, the root's child 1, because closing switches off the root's first two children
// and leaves the root itself active.
bool DialogNhaKho::isOpen() const {
    Node* frame = node().child(std::size_t{1});
    return frame && frame->activeSelf();
}

// --- building the cards and opening ---------------------------------------------------------------

void DialogNhaKho::sinhItem() {
    // The template is cleared at the end of the first run, so a second call stops here and cannot
    // double the cards.
    if (!item) throw std::logic_error("warehouse: the cards are made once, and the card template is gone");
    Node* list = content.get();
    if (!list) throw std::logic_error("warehouse: no card list to make the cards in");
    Scene& scene = node().scene();
    // This order decides the cards' positions: with 10 crops in the catalogue, the first fruit
    // card gets position 10. huy is left out because it has no catalogue.
    for (Loai l : {Loai::nongsan, Loai::cayanqua, Loai::vatnuoi, Loai::spnhamay}) {
        const int n = recordCount(l);
        for (int i = 0; i < n; ++i) {
            Node& cardNode =
                instantiate(scene, item, std::string("ItemKho_") + loaiName(l) + std::to_string(i), list);
            auto* card = cardNode.get<ItemKho>();
            if (!card) throw std::logic_error("warehouse: the card template makes no ItemKho");
            card->id = i;
            // The cast goes through the integer, so both enums must give a category the same
            // number.
            card->loai = static_cast<ItemKho::Loai>(static_cast<int>(l));
            card->setVPNhaMay();
            // The card's slot in mangStt. It equals the position in cards() as long as cards are
            // only appended, in this order.
            card->idInContent = Stt;
            ++Stt;
        }
    }
    // One slot for each card, 0 at the start. BanNhieu sells the cards whose slot holds 1.
    mangStt.assign(static_cast<std::size_t>(Stt), 0);
    item = nullptr;
    // Starts closed. Not through Close(): at build time there is nothing to hand the camera back
    // from, and a restored tutorial must not get a second hand pointer from UnlockCam.
    setPanelShown(false);
    if (Node* s = sellAll.get()) s->setActive(false);
}

// Covers the root's first two children only. The sale panel is added to the root later and needs
// its own switch, DongDialogBan.
void DialogNhaKho::setPanelShown(bool on) {
    for (std::size_t i = 0; i < 2; ++i)
        if (Node* c = node().child(i)) c->setActive(on);
}

void DialogNhaKho::Open() {
    Manager& m = manager();
    // While this key exists the panel stays shut. The return comes before LockCam, so a refused
    // opening leaves no camera lock that Close would have to undo.
    if (m.engine().store().has(keys::huongdan())) {
        if (ThongBaoController::instance)
            ThongBaoController::instance->ThongBaoCanvas(notice::NotDuringTutorial);
        return;
    }
    playClick();
    m.LockCam();
    setPanelShown(true);
    // Opening starts on the first tab, which also clears ticks left from the last visit.
    chonKho(0);
    for (ItemKho* card : cards()) card->checkSL();
    // chonKho has already laid the list out, but checkSL ran on the cards after that, so the grid
    // and the empty text are settled again for the cards as they now stand.
    relayout();
}

void DialogNhaKho::Close() {
    playClick();
    manager().UnlockCam();
    // The sale panel goes with the warehouse: left open, it would go on selling on its own.
    DongDialogBan();
    setPanelShown(false);
    // Ticks left in mangStt stay there until the next Open, where chonKho(0) clears them.
    if (Node* s = sellAll.get()) s->setActive(false);
}

// Tab 0 shows all categories and tabs 1 to 4 the category one below, so tab 2 shows category 1. In
// both cases a card appears only with slvp above 0. Another number leaves the cards' visibility
// alone but still clears the ticks and lays out the list.
void DialogNhaKho::chonKho(int idkho) {
    idKHoCurrent = idkho;
    for (std::size_t i = 0; i < btnKho.size(); ++i)
        if (Image* tab = btnKho[i].get()) {
            const bool on = static_cast<int>(i) == idkho;
            // A single picture swap is enough here: the tab's Image is the button's own
            // background, and the marker child is switched with it.
            tab->picture = on ? select : unselect;
            if (Node* mark = tab->node().child("Selected")) mark->setActive(on);
        }
    if (idkho == 0) {
        for (ItemKho* card : cards()) {
            // The card reloads first, so the test on the next line uses the count it has after the
            // reload.
            card->LoadLai();
            card->node().setActive(card->slvp > 0);
        }
    } else if (idkho >= 1 && idkho <= 4) {
        for (ItemKho* card : cards()) {
            if (card->category() == idkho - 1) {
                card->LoadLai();
                card->node().setActive(card->slvp > 0);
            } else {
                card->node().setActive(false);
            }
        }
    }
    // Ticks do not survive a change of tab; otherwise cards hidden by the new tab could still be
    // sold by BanNhieu.
    std::fill(mangStt.begin(), mangStt.end(), 0);
    // Hiding the button also ends the running total: ChonBanNhieu starts again from 0 when it
    // finds the button inactive.
    if (Node* s = sellAll.get()) s->setActive(false);
    // Comes last because the empty text is decided by which cards were just left active.
    relayout();
}

// --- selling all ticked goods ---------------------------------------------------------------------

void DialogNhaKho::ChonBanNhieu(int /*id*/, Loai loai, int slCoin) {
    playClick();
    Node* s = sellAll.get();
    // An inactive button means no selection is under way, so the total left by an earlier sale or
    // another tab is dropped before this amount is counted.
    if (s && !s->activeSelf()) {
        tongCoin = 0;
        s->setActive(true);
    }
    // Saturating arithmetic stops at the limit where plain int addition would overflow.
    tongCoin = loai == Loai::huy ? saturatingSub(tongCoin, slCoin) : saturatingAdd(tongCoin, slCoin);
    // The typed index picks the lookup by position; child() also takes a name. The label has to
    // stay the button's first child.
    if (Node* text = s ? s->child(std::size_t{0}) : nullptr)
        if (auto* l = text->get<Label>())
            l->text = manager().CheckNgonNgu() ? "Bán tất cả, nhận " + numberText(tongCoin, true) + " vàng"
                                               : "Sell all for " + numberText(tongCoin, false) + " coin";
    // Back at 0 the button goes, and the next tick opens a new total.
    if (tongCoin == 0 && s) s->setActive(false);
}

// Pays the total gathered by ChonBanNhieu, then lets each ticked card carry out its own part
// through LoadBanNhieu. The coins come from tongCoin and are not added up again here, so the total
// and the ticks must agree.
void DialogNhaKho::BanNhieu() {
    playHarvest();
    manager().TangCoin(tongCoin);
    starAtPointer();
    const std::vector<ItemKho*> all = cards();
    // Slot p belongs to card p. The double bound keeps the loop inside both lists if cards have
    // been added or removed since mangStt was sized.
    for (std::size_t p = 0; p < mangStt.size() && p < all.size(); ++p)
        if (mangStt[p] == 1) all[p]->LoadBanNhieu();
    for (ItemKho* card : all) card->checkSL();
    // Must follow the loop, since it sets the ticks back to 0. Passing the current tab keeps the
    // player where the sale was made.
    chonKho(idKHoCurrent);
    if (Node* s = sellAll.get()) s->setActive(false);
}

// --- the single sale ------------------------------------------------------------------------------

void DialogNhaKho::MoDialogBan(int idvp, Loai loai) {
    if (Node* d = dialogBan.get()) d->setActive(true);
    Slider* sl = slider.get();
    if (sl) sl->setMinimum(0);
    if (Label* t = txtMin.get()) t->text = "0";
    idban = idvp;
    loaiBan = loai;
    if (Label* t = txtName.get()) t->text = tenVP(loai, idvp);
    if (Image* i = icon.get()) i->picture = iconVP(loai, idvp);
    const int count = soLuong(loai, idvp);
    // A stock of 0 or less gives the range 0 .. 0, as the slider refuses a maximum below its
    // minimum. A smaller maximum can move the old value and run changeValue while gia1VP is still
    // the previous good's price; the last line of this method puts that right.
    if (sl) sl->setMaximum(static_cast<float>(count > 0 ? count : 0));
    if (Label* t = txtMax.get()) t->text = numberText(count, manager().CheckNgonNgu());
    gia1VP = giaBan(loai, idvp);
    showSalePrice(numberText(gia1VP, manager().CheckNgonNgu()));
    // The quantity starts at 1 (at most the stock); changeValue runs even when the slider already
    // stood there, so the quantity never carries over from the previous sale.
    if (sl) sl->setValue(1, false);
    if (Label* t = txtSL.get()) t->text = "1";
    changeValue();
}

// Only hides the panel. The good, its price and the quantity stay in their fields until
// MoDialogBan sets them again.
void DialogNhaKho::DongDialogBan() {
    if (Node* d = dialogBan.get()) d->setActive(false);
}

// Copies the slider's value into slBan, which BtnBan later sells, and shows the price for it: 3
// pieces at 25 show 75. Without a slider the quantity is 0.
void DialogNhaKho::changeValue() {
    Slider* sl = slider.get();
    slBan = sl ? static_cast<int>(sl->value()) : 0;
    // The product saturates in the same way as the payment in BtnBan, so the price shown is the
    // amount paid.
    showSalePrice(numberText(saturatingMul(slBan, gia1VP), manager().CheckNgonNgu()));
    if (Label* t = txtSL.get()) t->text = numberText(slBan, manager().CheckNgonNgu());
}

void DialogNhaKho::showSalePrice(const std::string& text) {
    Label* l = txtGia.get();
    if (!l) return;
    l->text = text;
    // The box as long as the number, so the coin and the number stand centred together.
    if (auto* r = l->node().get<UiRect>())
        r->setSize({std::min(kPriceMax, kDigit * static_cast<float>(text.size()) + 8), r->size().y});
    if (Node* row = l->node().parent())
        if (auto* g = row->get<LayoutGroup>()) g->apply();
}

// Sells slBan pieces of the good that MoDialogBan put in loaiBan and idban. The stock is read
// again from the store here: 12 in stock and 5 sold leaves 7.
void DialogNhaKho::BtnBan() {
    playHarvest();
    manager().TangCoin(saturatingMul(gia1VP, slBan));
    starAtPointer();
    setSoLuong(loaiBan, idban, soLuong(loaiBan, idban) - slBan);
    // Comes after the new stock is stored, so the cards refresh from the reduced count.
    for (ItemKho* card : cards()) card->checkSL();
    // Unlike BanNhieu, a single sale returns to the first tab. It also drops any ticks made for
    // selling several goods at once.
    chonKho(0);
    DongDialogBan();
}

// --- services -------------------------------------------------------------------------------------

void DialogNhaKho::playClick() const {
    // With no settings button in the scene the panel simply works without sound.
    if (btnSetting::instance) btnSetting::instance->click();
}

void DialogNhaKho::playHarvest() const {
    if (btnSetting::instance) btnSetting::instance->thuHoach();
}

// Turns the pointer's place into world coordinates through the engine's camera and drops the
// depth, as PickStar is given a flat point.
void DialogNhaKho::starAtPointer() const {
    Manager& m = manager();
    Engine& e = m.engine();
    const Vec3 at = e.input().pointerWorldPosition(e.camera());
    m.PickStar({at.x, at.y});
}

// To be called after any change to which cards are active. It sets the empty text, sizes the
// content again and returns the list to its top.
void DialogNhaKho::relayout() {
    // An empty tab says so, in the list's place.
    if (Label* empty = emptyText.get()) {
        bool any = false;
        // activeSelf is the card's own switch, so the answer is right even while the closed frame
        // hides the whole list.
        for (ItemKho* card : cards()) any = any || card->node().activeSelf();
        // Chosen at each layout, so this text follows a language change, while the title and the
        // tabs keep the words they were built with.
        const Texts& t = manager().CheckNgonNgu() ? kVietnamese : kEnglish;
        empty->text = idKHoCurrent == 0 ? t.empty : t.emptyKind;
        empty->node().setActive(!any);
    }
    // Climbs from the content to the viewport to the list, the nesting ScrollList::createParts
    // makes. If a step is missing, the layout is skipped.
    Node* c = content.get();
    Node* viewport = c ? c->parent() : nullptr;
    Node* listNode = viewport ? viewport->parent() : nullptr;
    if (auto* list = listNode ? listNode->get<ScrollList>() : nullptr) {
        list->layout();
        // After layout(), so the start position is applied to content that already has its new
        // size.
        list->setContentOffset(0);
    }
}

// --- the panel's tree -----------------------------------------------------------------------------

Node& buildWarehouse(Engine& engine, Node& gui) {
    namespace at = paths::warehouse;
    // The manager must be in the scene before the panel is built: the language, the catalogues and
    // the panel's own reference come from it.
    Manager* manager = engine.scene().findComponent<Manager>(true);
    if (!manager) throw std::logic_error("the warehouse panel needs the farm's manager in the scene");
    const Texts& t = manager->CheckNgonNgu() ? kVietnamese : kEnglish;

    PanelWindow window = buildPanelWindow(gui, DialogNhaKho::kName, kFrame, 420, t.title, 140);
    Node& root = window.root;
    Node& frame = window.frame;
    auto& dialog = root.add<DialogNhaKho>(*manager);
    // The handlers below hold this bare pointer, so none of them may run once the component is
    // gone.
    DialogNhaKho* self = &dialog;

    // Under the ribbon, top to bottom: the tabs, the grid of goods and the sell-all button.
    auto& body = frame.add<LayoutGroup>();
    body.axis = Axis::Vertical;
    // Below the 62 for the ribbon, 618 of the frame's 680 remain. Tabs, list and button take 84 +
    // 428 + 84 = 596, which leaves 22 for the gaps between them.
    body.padding = {0, 0, kRibbonRoom, 0};

    LayoutGroup& tabs = ui::row(frame, "Tabs", {kList.x, kTab.y}, kTabGap, {}, Align::Center);
    for (int i = 0; i < DialogNhaKho::kTabs; ++i) {
        // The index is captured by value, so each tab keeps its own number after the loop has
        // moved on.
        Button& tab = ui::button(tabs.node(), "tab" + std::to_string(i), dialog.unselect, kTab,
                                 [self, i] { self->chonKho(i); });
        Label& text = ui::label(tab.node(), "Text", t.tabs[i], 24, kInk, HAlign::Center, {kTab.x - 24, 60});
        text.bold = true;
        text.minFontSize = 16;
        // chonKho finds this marker by the name "Selected"; under another name the tab would
        // quietly lose its mark, as a missing child is skipped there.
        Image& mark = ui::image(tab.node(), "Selected", "svg:tab_marker", {120, 14});
        mark.raycastTarget = false;
        ui::place(mark.node(), ui::Anchor::Bottom, {0, 4});
        mark.node().setActive(false);
        // The position in btnKho is the tab number that chonKho compares with, so tabs must be
        // added in order.
        dialog.btnKho.emplace_back(tab.node().get<Image>());
    }
    tabs.apply();

    // The goods as a grid of cards, six to a row, two whole rows in view.
    ScrollList& list =
        ui::scrollList(frame, "List", kList, Axis::Vertical, kCardGap, Padding::all(kCardGap / 2));
    // Takes effect at the next layout(), which relayout() runs.
    list.perLine = kPerLine;
    dialog.content.reset(&list.content());
    // What an empty tab says, over the empty list.
    Label& empty = ui::label(list.node(), "Empty", "", 30, kSoftInk, HAlign::Center, kList);
    empty.bold = true;
    empty.wrap = true;
    empty.minFontSize = 20;
    empty.node().setActive(false);
    // The label hangs from the list's node and not from the content, so the grid does not place it
    // and it stays put when the cards scroll.
    dialog.emptyText.reset(&empty);

    Button& sellAll = ui::button(frame, "sellAll", "svg:btn_orange", kSellAll, [self] { self->BanNhieu(); });
    Label& sellText =
        ui::label(sellAll.node(), "Text", "", 28, kTitle, HAlign::Center, {kSellAll.x - 40, 64});
    sellText.bold = true;
    sellText.minFontSize = 18;
    // ChonBanNhieu turns this node on and off and writes to its first child, the label made just
    // above.
    dialog.sellAll.reset(&sellAll.node());
    // Runs while the sell-all button is still active, so it is arranged with the tabs and the
    // list; sinhItem hides it later.
    body.apply();

    // Chrome on the frame's corner.
    Button& close =
        ui::button(frame, "btnClose", "svg:btn_close", {kTouch, kTouch}, [self] { self->Close(); });
    // Keeps the button out of the frame's column, so the corner chosen on the next line holds when
    // the column is arranged.
    close.node().add<LayoutIgnore>();
    ui::place(close.node(), ui::Anchor::TopRight, {18, 18});

    // The sale panel, over the warehouse: its own backdrop keeps presses off the list behind it.
    // Top to bottom: the good, its name, the quantity, the slider between 0 and the stock, the
    // price of that quantity and the sell button.
    Node& sale = ui::panel(root, "dialogBan", {0, 0});
    ui::stretch(sale);
    sale.add<Image>().color = Color::rgb(20, 30, 20, 90);
    Node& saleFrame = ui::panel(sale, "Frame", kSaleFrame, "svg:panel_frame");
    auto& saleBody = saleFrame.add<LayoutGroup>();
    saleBody.axis = Axis::Vertical;
    saleBody.spacing = 6;
    // The six rows add up to 96 + 44 + 44 + 84 + 48 + 84 = 400. With five gaps of 6 and this
    // padding of 60 they need 490 of the frame's 500.
    saleBody.padding = {0, 0, 34, 26};
    saleBody.mainAlign = Align::Center;
    Image& pic = ui::image(saleFrame, "icon", "", {96, 96});
    pic.raycastTarget = false;
    pic.preserveAspect = true;
    Label& name = ui::label(saleFrame, "txtName", "", 30, kInk, HAlign::Center, {kSaleInner, 44});
    name.bold = true;
    name.minFontSize = 20;
    Label& qty = ui::label(saleFrame, "txtSL", "1", 32, kInk, HAlign::Center, {300, 44});
    qty.bold = true;
    qty.minFontSize = 20;
    // The slider: pressed anywhere in its row's height; its knob is as big as a fingertip.
    // The ends' numbers keep clear of the knob standing at either end.
    LayoutGroup& amount = ui::row(saleFrame, "Amount", {kSaleInner, kTouch}, kKnobHalf, {}, Align::Center);
    Label& minL = ui::label(amount.node(), "txtMin", "0", 24, kInk, HAlign::Right, {kEndWidth, 36});
    minL.minFontSize = 14;
    // 580 - 2 * (110 + 34) = 292. The row's gap is kKnobHalf, so 110 + 34 + 292 + 34 + 110 fills
    // the 580 exactly and the knob at either end stays off the numbers.
    Slider& slider = fingerSlider(amount.node(), kSaleInner - 2 * (kEndWidth + kKnobHalf));
    // The passed value is ignored, since changeValue reads the slider through dialog.slider. That
    // reference is set further down, before the panel can be used.
    slider.onValueChanged = [self](float) { self->changeValue(); };
    Label& maxL = ui::label(amount.node(), "txtMax", "0", 24, kInk, HAlign::Left, {kEndWidth, 36});
    maxL.minFontSize = 14;
    amount.apply();
    LayoutGroup& price = ui::row(saleFrame, "Price", {kSaleInner, 48}, 8, {}, Align::Center);
    Image& coin = ui::image(price.node(), "Coin", "svg:badge_coin", {44, 44});
    coin.raycastTarget = false;
    // Built at the greatest width; showSalePrice narrows it to each number it writes.
    Label& gia = ui::label(price.node(), "txtGia", "0", kPriceFont, kInk, HAlign::Left, {kPriceMax, 48});
    gia.bold = true;
    gia.minFontSize = 18;
    price.apply();
    Button& sell =
        ui::button(saleFrame, "btnBan", "svg:btn_green", {240, kTouch}, [self] { self->BtnBan(); });
    Label& sellLabel = ui::label(sell.node(), "Text", t.sell, 32, kTitle);
    sellLabel.bold = true;
    sellLabel.minFontSize = 20;
    saleBody.apply();
    Button& saleClose = ui::button(saleFrame, "btnClose", "svg:btn_close", {kTouch, kTouch},
                                   [self] { self->DongDialogBan(); });
    saleClose.node().add<LayoutIgnore>();
    ui::place(saleClose.node(), ui::Anchor::TopRight, {18, 18});
    sale.setActive(false);

    // From here on the panel's methods reach the parts through these references and test them for
    // null, so a part that is absent is passed over.
    dialog.dialogBan.reset(&sale);
    dialog.slider.reset(&slider);
    dialog.txtName.reset(&name);
    dialog.txtSL.reset(&qty);
    dialog.txtGia.reset(&gia);
    dialog.txtMin.reset(&minL);
    dialog.txtMax.reset(&maxL);
    dialog.icon.reset(&pic);

    // The template is set only now because sinhItem needs the content node and hides the sell-all
    // button, and both references must be in place by then.
    dialog.item = ItemKho::build;
    dialog.sinhItem();
    // The sale panel is a panel of its own, over the warehouse: the back key shuts it first.
    const std::string card = std::string(at::kContent) + "/ItemKho_nongsan1/";
    // The root stays active while the warehouse is closed, so this entry supplies its own isOpen.
    // The sale node is itself switched on and off and gives none.
    PanelStack::add(
        root, {.layer = StackLayer::Panel,
               .close = [self] { self->Close(); },
               .isOpen = [self] { return self->isOpen(); },
               .preview = [self] { self->Open(); },
               .children = {at::kFrame, at::kTabs, at::tab(0), at::tab(DialogNhaKho::kTabs - 1), at::kList,
                            at::kContent, at::kEmpty, at::kSellAll, at::kSellAllText, at::kClose,
                            card + paths::warehouseCard::kCount, card + paths::warehouseCard::kPrice,
                            card + paths::warehouseCard::kTickMark, card + paths::warehouseCard::kSellText}});
    // The preview opens the crop with id 1, so the crop catalogue needs at least two records for
    // it; with fewer, recordAt throws.
    PanelStack::add(sale, {.layer = StackLayer::SubPanel,
                           .close = [self] { self->DongDialogBan(); },
                           .preview = [self] { self->MoDialogBan(1, DialogNhaKho::Loai::nongsan); },
                           .children = {paths::sale::kFrame, paths::sale::kIcon, paths::sale::kName,
                                        paths::sale::kQuantity, paths::sale::kSlider, paths::sale::kMin,
                                        paths::sale::kMax, paths::sale::kPrice, paths::sale::kSell,
                                        paths::sale::kClose}});
    return root;
}

// The panel is looked up when the button is pressed, not when it is wired, so the two can be built
// in either order. A press while no panel exists does nothing.
void wireWarehouseButton(Node& btnKho) {
    auto* button = btnKho.get<Button>();
    if (!button)
        throw std::invalid_argument("the warehouse button \"" + btnKho.debugPath() + "\" has no Button");
    button->onClick = [] {
        if (DialogNhaKho::instance) DialogNhaKho::instance->Open();
    };
}

} // namespace farm
