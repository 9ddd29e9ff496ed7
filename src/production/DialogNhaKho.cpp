// The warehouse panel: building it, its tabs, the running sell-all total and the single sale.
#include "production/DialogNhaKho.h"

#include "core/Counters.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/NumberText.h"
#include "core/PanelStack.h"
#include "core/ThongBaoController.h"
#include "platform/engine/Engine.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Canvas.h"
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

DialogNhaKho* DialogNhaKho::instance = nullptr;

namespace {

const Color kTitle = Color::rgb(255, 250, 235);
const Color kInk = Color::rgb(107, 63, 30);

// The fixed texts of the panel, chosen once when it is built.
struct Texts {
    const char* title;
    const char* tabs[DialogNhaKho::kTabs];
    const char* sell;
};
constexpr Texts kVietnamese{"Nhà kho", {"Tất cả", "Nông sản", "Trái cây", "Vật nuôi", "Nhà máy"}, "Bán"};
constexpr Texts kEnglish{"Warehouse", {"All", "Crops", "Fruit", "Animal goods", "Goods"}, "Sell"};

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
    return "?";
}

// The catalogue record of good `id`, with a message naming the category when it has none.
template <class Record>
const Record& recordAt(const std::vector<Record>& data, DialogNhaKho::Loai l, int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= data.size())
        throw std::out_of_range(std::string("warehouse: no ") + loaiName(l) + " record " +
                                std::to_string(id) + " (the catalogue has " + std::to_string(data.size()) +
                                ")");
    return data[static_cast<std::size_t>(id)];
}

[[noreturn]] void noGoods(DialogNhaKho::Loai l) {
    throw std::invalid_argument(std::string("warehouse: category ") + loaiName(l) + " (" +
                                std::to_string(static_cast<int>(l)) + ") holds no goods");
}

} // namespace

DialogNhaKho::DialogNhaKho(Manager& manager) : manager_(manager) {}

DialogNhaKho::~DialogNhaKho() {
    if (instance == this) instance = nullptr;
}

void DialogNhaKho::awake() {
    instance = this;
}

void DialogNhaKho::onDestroy() {
    if (instance == this) instance = nullptr;
}

Manager& DialogNhaKho::manager() const {
    Manager* m = manager_.get();
    if (!m) throw std::logic_error("the warehouse panel outlived the farm's manager");
    return *m;
}

// --- the goods ---------------------------------------------------------------------------------

int DialogNhaKho::recordCount(Loai l) const {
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
            return recordAt(m.vpnm.data, l, id).iconOpen;
        case Loai::huy:
            break;
    }
    noGoods(l);
}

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

int DialogNhaKho::soLuong(Loai l, int id) const {
    if (l == Loai::huy) noGoods(l);
    return manager().engine().store().getInt(keys::stock(keys::warehouseStock(static_cast<int>(l)), id));
}

void DialogNhaKho::setSoLuong(Loai l, int id, int count) {
    if (l == Loai::huy) noGoods(l);
    manager().engine().store().setInt(keys::stock(keys::warehouseStock(static_cast<int>(l)), id), count);
}

std::vector<ItemKho*> DialogNhaKho::cards() const {
    std::vector<ItemKho*> out;
    if (Node* c = content.get())
        for (auto& child : c->children())
            if (auto* card = child->get<ItemKho>()) out.push_back(card);
    return out;
}

bool DialogNhaKho::isOpen() const {
    Node* frame = node().child(std::size_t{1});
    return frame && frame->activeSelf();
}

// --- building the cards and opening ---------------------------------------------------------------

void DialogNhaKho::sinhItem() {
    if (!item) throw std::logic_error("warehouse: the cards are made once, and the card template is gone");
    Node* list = content.get();
    if (!list) throw std::logic_error("warehouse: no card list to make the cards in");
    Scene& scene = node().scene();
    for (Loai l : {Loai::nongsan, Loai::cayanqua, Loai::vatnuoi, Loai::spnhamay}) {
        const int n = recordCount(l);
        for (int i = 0; i < n; ++i) {
            Node& cardNode =
                instantiate(scene, item, std::string("ItemKho_") + loaiName(l) + std::to_string(i), list);
            auto* card = cardNode.get<ItemKho>();
            if (!card) throw std::logic_error("warehouse: the card template makes no ItemKho");
            card->id = i;
            card->loai = static_cast<ItemKho::Loai>(static_cast<int>(l));
            card->setVPNhaMay();
            card->idInContent = Stt;
            ++Stt;
        }
    }
    mangStt.assign(static_cast<std::size_t>(Stt), 0);
    item = nullptr;
    // Starts closed. Not through Close(): at build time there is nothing to hand the camera back
    // from, and a restored tutorial must not get a second hand pointer from UnlockCam.
    setPanelShown(false);
    if (Node* s = sellAll.get()) s->setActive(false);
}

void DialogNhaKho::setPanelShown(bool on) {
    for (std::size_t i = 0; i < 2; ++i)
        if (Node* c = node().child(i)) c->setActive(on);
}

void DialogNhaKho::Open() {
    Manager& m = manager();
    if (m.engine().store().has(keys::huongdan())) {
        if (ThongBaoController::instance)
            ThongBaoController::instance->ThongBaoCanvas(notice::NotDuringTutorial);
        return;
    }
    playClick();
    m.LockCam();
    setPanelShown(true);
    chonKho(0);
    for (ItemKho* card : cards()) card->checkSL();
    relayout();
}

void DialogNhaKho::Close() {
    playClick();
    manager().UnlockCam();
    // The sale panel goes with the warehouse: left open, it would go on selling on its own.
    DongDialogBan();
    setPanelShown(false);
    if (Node* s = sellAll.get()) s->setActive(false);
}

void DialogNhaKho::chonKho(int idkho) {
    idKHoCurrent = idkho;
    for (std::size_t i = 0; i < btnKho.size(); ++i)
        if (Image* tab = btnKho[i].get()) tab->picture = static_cast<int>(i) == idkho ? select : unselect;
    if (idkho == 0) {
        for (ItemKho* card : cards()) {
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
    std::fill(mangStt.begin(), mangStt.end(), 0);
    if (Node* s = sellAll.get()) s->setActive(false);
    relayout();
}

// --- selling all ticked goods ---------------------------------------------------------------------

void DialogNhaKho::ChonBanNhieu(int /*id*/, Loai loai, int slCoin) {
    playClick();
    Node* s = sellAll.get();
    if (s && !s->activeSelf()) {
        tongCoin = 0;
        s->setActive(true);
    }
    tongCoin = loai == Loai::huy ? saturatingSub(tongCoin, slCoin) : saturatingAdd(tongCoin, slCoin);
    if (Node* text = s ? s->child(std::size_t{0}) : nullptr)
        if (auto* l = text->get<Label>())
            l->text = manager().CheckNgonNgu() ? "Bán tất cả, nhận " + numberText(tongCoin, true) + " vàng"
                                               : "Sell all for " + numberText(tongCoin, false) + " coin";
    if (tongCoin == 0 && s) s->setActive(false);
}

void DialogNhaKho::BanNhieu() {
    playHarvest();
    manager().TangCoin(tongCoin);
    starAtPointer();
    const std::vector<ItemKho*> all = cards();
    for (std::size_t p = 0; p < mangStt.size() && p < all.size(); ++p)
        if (mangStt[p] == 1) all[p]->LoadBanNhieu();
    for (ItemKho* card : all) card->checkSL();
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
    if (sl) sl->setMaximum(static_cast<float>(count > 0 ? count : 0));
    if (Label* t = txtMax.get()) t->text = numberText(count, manager().CheckNgonNgu());
    gia1VP = giaBan(loai, idvp);
    if (Label* t = txtGia.get()) t->text = numberText(gia1VP, manager().CheckNgonNgu());
    // The quantity starts at 1 (at most the stock); changeValue runs even when the slider already
    // stood there, so the quantity never carries over from the previous sale.
    if (sl) sl->setValue(1, false);
    if (Label* t = txtSL.get()) t->text = "1";
    changeValue();
}

void DialogNhaKho::DongDialogBan() {
    if (Node* d = dialogBan.get()) d->setActive(false);
}

void DialogNhaKho::changeValue() {
    Slider* sl = slider.get();
    slBan = sl ? static_cast<int>(sl->value()) : 0;
    if (Label* t = txtGia.get()) t->text = numberText(saturatingMul(slBan, gia1VP), manager().CheckNgonNgu());
    if (Label* t = txtSL.get()) t->text = numberText(slBan, manager().CheckNgonNgu());
}

void DialogNhaKho::BtnBan() {
    playHarvest();
    manager().TangCoin(saturatingMul(gia1VP, slBan));
    starAtPointer();
    setSoLuong(loaiBan, idban, soLuong(loaiBan, idban) - slBan);
    for (ItemKho* card : cards()) card->checkSL();
    chonKho(0);
    DongDialogBan();
}

// --- services -------------------------------------------------------------------------------------

void DialogNhaKho::playClick() const {
    if (btnSetting::instance) btnSetting::instance->click();
}

void DialogNhaKho::playHarvest() const {
    if (btnSetting::instance) btnSetting::instance->thuHoach();
}

void DialogNhaKho::starAtPointer() const {
    Manager& m = manager();
    Engine& e = m.engine();
    const Vec3 at = e.input().pointerWorldPosition(e.camera());
    m.PickStar({at.x, at.y});
}

void DialogNhaKho::relayout() {
    Node* c = content.get();
    Node* viewport = c ? c->parent() : nullptr;
    Node* listNode = viewport ? viewport->parent() : nullptr;
    if (auto* list = listNode ? listNode->get<ScrollList>() : nullptr) {
        list->layout();
        list->setContentOffset(0);
    }
}

// --- the panel's tree -----------------------------------------------------------------------------

Node& buildWarehouse(Engine& engine, Node& gui) {
    Manager* manager = engine.scene().findComponent<Manager>(true);
    if (!manager) throw std::logic_error("the warehouse panel needs the farm's manager in the scene");
    const Texts& t = manager->CheckNgonNgu() ? kVietnamese : kEnglish;

    Node& root = ui::group(gui, DialogNhaKho::kName, {0, 0});
    ui::stretch(root);
    root.add<Canvas>().mode = Canvas::Mode::Screen;

    Node& backdrop = ui::panel(root, "Backdrop", {0, 0});
    ui::stretch(backdrop);
    backdrop.add<Image>().color = Color::rgb(20, 30, 20, 120);

    Node& frame = ui::panel(root, "Frame", {1000, 640}, "svg:panel_frame");
    Node& header = ui::panel(frame, "Header", {420, 80}, "svg:panel_header");
    ui::place(header, ui::Anchor::Top, {0, 30});
    header.get<Image>()->raycastTarget = false;
    ui::label(header, "Text", t.title, 34, kTitle, HAlign::Center, {360, 60}).bold = true;

    auto& dialog = root.add<DialogNhaKho>(*manager);
    DialogNhaKho* self = &dialog;

    LayoutGroup& tabs = ui::row(frame, "Tabs", {900, 64}, 8, {}, Align::Center);
    ui::place(tabs.node(), ui::Anchor::Top, {0, -64});
    for (int i = 0; i < DialogNhaKho::kTabs; ++i) {
        Button& tab = ui::button(tabs.node(), "tab" + std::to_string(i), dialog.unselect, {170, 60},
                                 [self, i] { self->chonKho(i); });
        ui::label(tab.node(), "Text", t.tabs[i], 22, kInk).bold = true;
        dialog.btnKho.emplace_back(tab.node().get<Image>());
    }
    tabs.apply();

    // The goods as a grid of cards, five to a row: two full rows fit above the sell-all button,
    // and the top of a third shows below them when there is more to scroll to. The room kept
    // under the last row lets it scroll clear of the sell-all button.
    ScrollList& list = ui::scrollList(frame, "List", {900, 452}, Axis::Vertical, 10, {6, 6, 4, 40});
    list.perLine = 5;
    ui::place(list.node(), ui::Anchor::Top, {0, -134});
    dialog.content.reset(&list.content());

    Button& sellAll = ui::button(frame, "sellAll", "svg:btn_orange", {420, 72}, [self] { self->BanNhieu(); });
    ui::place(sellAll.node(), ui::Anchor::Bottom, {0, 18});
    ui::label(sellAll.node(), "Text", "", 26, kTitle).bold = true;
    dialog.sellAll.reset(&sellAll.node());

    Button& close = ui::button(frame, "btnClose", "svg:btn_close", {72, 72}, [self] { self->Close(); });
    ui::place(close.node(), ui::Anchor::TopRight, {14, 14});

    // The sale panel: its own backdrop keeps presses off the list behind it.
    Node& sale = ui::panel(root, "dialogBan", {0, 0});
    ui::stretch(sale);
    sale.add<Image>().color = Color::rgb(20, 30, 20, 90);
    Node& saleFrame = ui::panel(sale, "Frame", {560, 420}, "svg:panel_frame");
    Image& pic = ui::image(saleFrame, "icon", "", {96, 96});
    pic.raycastTarget = false;
    ui::place(pic.node(), ui::Anchor::Top, {0, -36});
    Label& name = ui::label(saleFrame, "txtName", "", 30, kInk, HAlign::Center, {440, 44});
    name.bold = true;
    name.minFontSize = 20;
    ui::place(name.node(), ui::Anchor::Top, {0, -128});
    Slider& slider = ui::slider(saleFrame, "slider", {380, 28}, 0, 1, 0, true);
    ui::place(slider.node(), ui::Anchor::Center, {0, -20});
    slider.onValueChanged = [self](float) { self->changeValue(); };
    Label& minL = ui::label(saleFrame, "txtMin", "0", 24, kInk, HAlign::Right, {60, 36});
    ui::place(minL.node(), ui::Anchor::Left, {0, -20});
    Label& maxL = ui::label(saleFrame, "txtMax", "0", 24, kInk, HAlign::Left, {60, 36});
    ui::place(maxL.node(), ui::Anchor::Right, {0, -20});
    Label& qty = ui::label(saleFrame, "txtSL", "1", 30, kInk, HAlign::Center, {200, 40});
    qty.bold = true;
    ui::place(qty.node(), ui::Anchor::Center, {0, 20});
    Node& price = ui::group(saleFrame, "Price", {200, 48});
    ui::place(price, ui::Anchor::Center, {0, -62});
    Image& coin = ui::image(price, "Coin", "svg:badge_coin", {44, 44});
    coin.raycastTarget = false;
    ui::place(coin.node(), ui::Anchor::Left);
    Label& gia = ui::label(price, "txtGia", "0", 28, kInk, HAlign::Left, {150, 48});
    gia.bold = true;
    ui::place(gia.node(), ui::Anchor::Right);
    Button& sell = ui::button(saleFrame, "btnBan", "svg:btn_green", {220, 76}, [self] { self->BtnBan(); });
    ui::place(sell.node(), ui::Anchor::Bottom, {0, 24});
    ui::label(sell.node(), "Text", t.sell, 30, kTitle).bold = true;
    Button& saleClose =
        ui::button(saleFrame, "btnClose", "svg:btn_close", {64, 64}, [self] { self->DongDialogBan(); });
    ui::place(saleClose.node(), ui::Anchor::TopRight, {12, 12});
    sale.setActive(false);

    dialog.dialogBan.reset(&sale);
    dialog.slider.reset(&slider);
    dialog.txtName.reset(&name);
    dialog.txtSL.reset(&qty);
    dialog.txtGia.reset(&gia);
    dialog.txtMin.reset(&minL);
    dialog.txtMax.reset(&maxL);
    dialog.icon.reset(&pic);

    dialog.item = ItemKho::build;
    dialog.sinhItem();
    // The sale panel is a panel of its own, over the warehouse: the back key shuts it first.
    PanelStack::add(root, {.layer = StackLayer::Panel,
                           .close = [self] { self->Close(); },
                           .isOpen = [self] { return self->isOpen(); },
                           .preview = [self] { self->Open(); }});
    PanelStack::add(sale, {.layer = StackLayer::SubPanel,
                           .close = [self] { self->DongDialogBan(); },
                           .preview = [self] { self->MoDialogBan(1, DialogNhaKho::Loai::nongsan); }});
    return root;
}

void wireWarehouseButton(Node& btnKho) {
    auto* button = btnKho.get<Button>();
    if (!button)
        throw std::invalid_argument("the warehouse button \"" + btnKho.debugPath() + "\" has no Button");
    button->onClick = [] {
        if (DialogNhaKho::instance) DialogNhaKho::instance->Open();
    };
}

} // namespace farm
