// One card of the warehouse list.
#include "production/ItemKho.h"

#include "core/Manager.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/ui/Build.h"
#include "production/DialogNhaKho.h"

#include <stdexcept>
#include <string>

namespace farm {

namespace {

constexpr Vec2 kCardSize = {860, 96};
constexpr float kCropIconScale = 0.7f;
const Color kInk = Color::rgb(107, 63, 30);
const Color kWhite = Color::white();

DialogNhaKho::Loai panelLoai(ItemKho::Loai l) {
    switch (l) {
        case ItemKho::Loai::nongsan:
            return DialogNhaKho::Loai::nongsan;
        case ItemKho::Loai::cayanqua:
            return DialogNhaKho::Loai::cayanqua;
        case ItemKho::Loai::vatnuoi:
            return DialogNhaKho::Loai::vatnuoi;
        case ItemKho::Loai::spnhamay:
            return DialogNhaKho::Loai::spnhamay;
    }
    throw std::invalid_argument("a warehouse card of unknown category " +
                                std::to_string(static_cast<int>(l)));
}

DialogNhaKho& panel() {
    if (!DialogNhaKho::instance) throw std::logic_error("a warehouse card without the warehouse panel");
    return *DialogNhaKho::instance;
}

} // namespace

void ItemKho::build(Node& root) {
    auto& rect = root.add<UiRect>();
    rect.sizeDelta = kCardSize;
    root.add<Image>("svg:card");

    Image& pic = ui::image(root, "icon", "", {72, 72});
    pic.raycastTarget = false;
    ui::place(pic.node(), ui::Anchor::Left, {60 - 36, 0});

    Label& name = ui::label(root, "txtName", "", 28, kInk, HAlign::Left, {300, 60});
    name.bold = true;
    ui::place(name.node(), ui::Anchor::Left, {120, 0});

    Label& count = ui::label(root, "txtSL", "0", 28, kInk, HAlign::Center, {110, 60});
    ui::place(count.node(), ui::Anchor::Left, {430, 0});

    Node& price = ui::group(root, "Price", {150, 60});
    ui::place(price, ui::Anchor::Left, {550, 0});
    Image& coin = ui::image(price, "Coin", "svg:badge_coin", {40, 40});
    coin.raycastTarget = false;
    ui::place(coin.node(), ui::Anchor::Left);
    Label& gia = ui::label(price, "txtGia", "0", 26, kInk, HAlign::Left, {104, 60});
    ui::place(gia.node(), ui::Anchor::Right);

    auto& card = root.add<ItemKho>();
    ItemKho* self = &card;
    Button& tickBox =
        ui::button(root, "btnChon", "svg:checkbox_off", {56, 56}, [self] { self->selectTick(); });
    ui::place(tickBox.node(), ui::Anchor::Right, {-150, 0});
    Image& mark = ui::image(tickBox.node(), "tick", "svg:checkbox_on", {56, 56});
    mark.raycastTarget = false;
    mark.node().setActive(false);

    Button& sell = ui::button(root, "btnBan", "svg:btn_green", {110, 64}, [self] { self->btnBan(); });
    ui::place(sell.node(), ui::Anchor::Right, {-16, 0});
    ui::label(sell.node(), "Text", "", 24, kWhite).bold = true;

    card.txtName = &name;
    card.txtSL = &count;
    card.txtGia = &gia;
    card.icon = &pic;
    card.tick = &mark.node();
}

void ItemKho::setVPNhaMay() {
    DialogNhaKho& p = panel();
    const DialogNhaKho::Loai l = panelLoai(loai);
    const bool vi = p.manager().CheckNgonNgu();
    if (Image* i = icon.get()) {
        i->picture = p.iconVP(l, id);
        i->setNativeSize();
        if (loai == Loai::nongsan) i->node().setLocalScale({kCropIconScale, kCropIconScale, kCropIconScale});
    }
    if (Label* t = txtName.get()) t->text = p.tenVP(l, id);
    if (Label* t = txtSL.get()) t->text = std::to_string(p.soLuong(l, id));
    if (Label* t = txtGia.get()) t->text = std::to_string(p.giaBan(l, id));
    if (Node* sell = node().child("btnBan"))
        if (Node* text = sell->child(std::size_t{0}))
            if (auto* t = text->get<Label>()) t->text = vi ? "Bán" : "Sell";
}

void ItemKho::checkSL() {
    DialogNhaKho& p = panel();
    const DialogNhaKho::Loai l = panelLoai(loai);
    const int count = p.soLuong(l, id);
    slvp = count;
    if (Label* t = txtSL.get()) t->text = std::to_string(count);
    tongCoin = p.giaBan(l, id) * count;
    node().setActive(count > 0);
    checkTick = false;
}

void ItemKho::LoadLai() {
    checkTick = false;
    if (Node* t = tick.get()) t->setActive(false);
}

void ItemKho::selectTick() {
    DialogNhaKho& p = panel();
    if (idInContent < 0 || static_cast<std::size_t>(idInContent) >= p.mangStt.size())
        throw std::logic_error("warehouse card " + node().name() + " at list position " +
                               std::to_string(idInContent) + " outside the " +
                               std::to_string(p.mangStt.size()) + " cards");
    auto& mark = p.mangStt[static_cast<std::size_t>(idInContent)];
    if (checkTick) {
        p.ChonBanNhieu(id, DialogNhaKho::Loai::huy, tongCoin);
        checkTick = false;
        if (Node* t = tick.get()) t->setActive(false);
        mark = 0;
    } else {
        checkTick = true;
        if (Node* t = tick.get()) t->setActive(true);
        p.ChonBanNhieu(id, panelLoai(loai), tongCoin);
        mark = 1;
    }
}

void ItemKho::LoadBanNhieu() {
    panel().setSoLuong(panelLoai(loai), id, 0);
}

void ItemKho::btnBan() {
    panel().MoDialogBan(id, panelLoai(loai));
}

} // namespace farm
