// One card of the warehouse list.
#include "production/ItemKho.h"

#include "core/Counters.h"
#include "core/Manager.h"
#include "core/NumberText.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/ui/Build.h"
#include "production/DialogNhaKho.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace farm {

namespace {

// The card is the art of svg:card (150 x 190) drawn 200 tall, so it keeps its shape; positions
// below are in card pixels from the card's top-left corner, y down, computed from the art's
// own (the picture well is x 14..136, y 14..120 of the art).
constexpr float kArt = 200.f / 190.f;
constexpr Vec2 kCardSize = {150 * kArt, 200};
constexpr float kWellLeft = 14 * kArt, kWellTop = 14 * kArt;
constexpr float kWellRight = 136 * kArt, kWellBottom = 120 * kArt;
constexpr float kWellWidth = kWellRight - kWellLeft;
constexpr float kInset = 5; // how far the corner badges sit inside the well

// The good's picture: its natural size times kIconZoom, so an emoji fills most of the well
// (crops then shrink by their 0.7 of that, as the warehouse has always drawn them smaller).
constexpr float kIconZoom = 1.15f;
constexpr float kCropIconScale = 0.7f;
constexpr float kIconCentreY = 63;

// The tick box: drawn at kTickDrawn in the well's top-left corner, pressed anywhere in a
// kTouch square over that corner.
constexpr float kTouch = 84;
constexpr float kTickDrawn = 40;
// The count's pill grows with the number up to kBadgeMaxWidth (clear of the tick box); a longer
// number is drawn smaller to fit.
constexpr float kBadgeHeight = 26, kBadgeMinWidth = 40, kBadgeFont = 18, kBadgeMinFont = 11;
constexpr float kBadgeMaxWidth = kWellWidth - 2 * kInset - kTickDrawn - 4;
constexpr float kBadgeRim = 12;     // pill room left and right of the number
constexpr float kDigitWidth = 0.6f; // a digit's width, in font sizes, of the bold face
// The price: the coin just left of the well's middle, the number after it (up to four digits).
constexpr float kPriceHeight = 24, kPriceFont = 18, kPriceMinFont = 12, kCoinSize = 22, kCoinGap = 4;
constexpr float kPriceTextWidth = 54;

// The name: one line under the well at kNameFont, drawn smaller as far as kNameMinFont to fit;
// longer names take two lines at that size. The box is a little wider than the strip of the art
// it sits on, as wide as the card's face.
constexpr float kNameTop = kWellBottom + 1, kNameHeight = 40;
constexpr float kNameWidth = 140;
constexpr float kNameFont = 20, kNameMinFont = 14;

// The sell button: drawn as a strip across the card's foot, pressed anywhere in the card's
// bottom kTouch (over the name and the price, which take no presses of their own).
constexpr Vec2 kSellDrawn = {kWellWidth - 2, 30};
constexpr float kSellBottom = 2; // above the card's bottom edge, over its shadow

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

// The offset ui::place takes (y up) for a point `x` right of and `y` down from the card's top-left corner.
Vec2 fromTopLeft(float x, float y) {
    return {x, -y};
}

// Writes the count on its pill and sizes the pill to the number, hung on the well's top-right corner.
void fitCount(ItemKho& card, const std::string& text) {
    Label* l = card.txtSL.get();
    if (!l) return;
    l->text = text;
    const float wanted = kBadgeRim + kDigitWidth * kBadgeFont * static_cast<float>(text.size());
    const float width = std::clamp(wanted, kBadgeMinWidth, kBadgeMaxWidth);
    if (auto* r = l->node().get<UiRect>()) r->setSize({width - kBadgeRim, kBadgeHeight});
    if (Node* pill = l->node().parent()) {
        if (auto* r = pill->get<UiRect>()) r->setSize({width, kBadgeHeight});
        ui::place(*pill, ui::Anchor::TopRight, {-(kCardSize.x - kWellRight + kInset), -(kWellTop + kInset)});
    }
    ui::place(l->node(), ui::Anchor::Center);
}

} // namespace

void ItemKho::build(Node& root) {
    auto& rect = root.add<UiRect>();
    rect.sizeDelta = kCardSize;
    root.add<Image>("svg:card");

    Image& pic = ui::image(root, paths::warehouseCard::kIcon, "", {72 * kIconZoom, 72 * kIconZoom});
    pic.raycastTarget = false;
    pic.preserveAspect = true;
    // Centred on its point of the well, so sizing it to the good's picture keeps it there.
    ui::place(pic.node(), ui::Anchor::Center, {0, kCardSize.y / 2 - kIconCentreY});

    Label& name = ui::label(root, paths::warehouseCard::kName, "", kNameFont, kInk, HAlign::Center,
                            {kNameWidth, kNameHeight});
    name.bold = true;
    name.minFontSize = kNameMinFont;
    name.wrap = true;
    ui::place(name.node(), ui::Anchor::Top, {0, -kNameTop});

    // The count on a dark pill in the well's top-right corner; the number keeps clear of the
    // pill's round ends, and the pill grows with it (fitCount).
    Image& badge =
        ui::image(root, paths::warehouseCard::kCount, "svg:hud_pill", {kBadgeMinWidth, kBadgeHeight});
    badge.raycastTarget = false;
    Label& count = ui::label(badge.node(), "Text", "0", kBadgeFont, kWhite, HAlign::Center,
                             {kBadgeMinWidth - kBadgeRim, kBadgeHeight});
    count.bold = true;
    count.minFontSize = kBadgeMinFont;

    Node& price = ui::group(root, "Price", {kWellWidth, kPriceHeight});
    ui::place(price, ui::Anchor::Top, {0, -(kWellBottom - kInset - kPriceHeight)});
    Image& coin = ui::image(price, "Coin", "svg:badge_coin", {kCoinSize, kCoinSize});
    coin.raycastTarget = false;
    const float coinLeft = kWellWidth / 2 - kCoinSize - kCoinGap / 2 - 8;
    ui::place(coin.node(), ui::Anchor::Left, {coinLeft, 0});
    Label& gia =
        ui::label(price, "txtGia", "0", kPriceFont, kInk, HAlign::Left, {kPriceTextWidth, kPriceHeight});
    gia.bold = true;
    gia.minFontSize = kPriceMinFont;
    ui::place(gia.node(), ui::Anchor::Left, {coinLeft + kCoinSize + kCoinGap, 0});

    auto& card = root.add<ItemKho>();
    ItemKho* self = &card;
    // The tick box: a square of kTouch over the well's corner, the box drawn in the corner.
    Node& tickBox = ui::group(root, paths::warehouseCard::kTick, {kTouch, kTouch});
    tickBox.add<Button>().onClick = [self] { self->selectTick(); };
    ui::place(tickBox, ui::Anchor::TopLeft);
    const Vec2 boxAt = fromTopLeft(kWellLeft + kInset, kWellTop + kInset);
    Image& box = ui::image(tickBox, "box", "svg:checkbox_off", {kTickDrawn, kTickDrawn});
    box.raycastTarget = false;
    ui::place(box.node(), ui::Anchor::TopLeft, boxAt);
    Image& mark = ui::image(tickBox, "tick", "svg:checkbox_on", {kTickDrawn, kTickDrawn});
    mark.raycastTarget = false;
    ui::place(mark.node(), ui::Anchor::TopLeft, boxAt);
    mark.node().setActive(false);

    // The sell button: the card's bottom kTouch, the green strip drawn at its foot.
    Node& sell = ui::group(root, paths::warehouseCard::kSell, {kCardSize.x, kTouch});
    sell.add<Button>().onClick = [self] { self->btnBan(); };
    ui::place(sell, ui::Anchor::Bottom);
    Image& face = ui::image(sell, "Face", "svg:btn_green", kSellDrawn);
    face.raycastTarget = false;
    ui::place(face.node(), ui::Anchor::Bottom, {0, kSellBottom});
    ui::label(face.node(), "Text", "", 20, kWhite).bold = true;

    card.txtName = &name;
    card.txtSL = &count;
    fitCount(card, "0");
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
        if (auto* r = i->node().get<UiRect>()) r->setSize(r->size() * kIconZoom);
        if (loai == Loai::nongsan) i->node().setLocalScale({kCropIconScale, kCropIconScale, kCropIconScale});
    }
    if (Label* t = txtName.get()) t->text = p.tenVP(l, id);
    fitCount(*this, numberText(p.soLuong(l, id), vi));
    if (Label* t = txtGia.get()) t->text = numberText(p.giaBan(l, id), vi);
    if (Node* text = node().findPath(paths::warehouseCard::kSellText))
        if (auto* t = text->get<Label>()) t->text = vi ? "Bán" : "Sell";
}

void ItemKho::checkSL() {
    DialogNhaKho& p = panel();
    const DialogNhaKho::Loai l = panelLoai(loai);
    const int count = p.soLuong(l, id);
    slvp = count;
    fitCount(*this, numberText(count, p.manager().CheckNgonNgu()));
    tongCoin = saturatingMul(p.giaBan(l, id), count);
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
