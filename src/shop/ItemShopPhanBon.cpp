// A supply card: its two sides, the purchase for diamonds and the pop-up that confirms it.
#include "shop/ItemShopPhanBon.h"

#include "core/Counters.h"
#include "core/Keys.h"
#include "core/LanguageControl.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/Progress.h"
#include "core/ThongBaoController.h"
#include "platform/anim/Tweens.h"
#include "platform/engine/Engine.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "shell/btnSetting.h"
#include "shop/DialogShop.h"
#include "shop/ShopCard.h"

namespace farm {

namespace {

using ui::Anchor;

constexpr Vec2 kCard = {shopcard::kWidth, shopcard::kHeight};
constexpr Vec2 kButton = {176, 84};
// The sides swap after 0.2 s while each squeeze is given 0.3 s, so the leaving side is hidden
// before its tween ends and a whole flip takes about 0.2 + 0.3 = 0.5 s.
constexpr double kFlipTime = 0.3, kFlipDelay = 0.2;
constexpr double kPopUpTime = 1.0;
const Color kInk = Color::rgb(107, 63, 30);

} // namespace

// The sides are found by position, not by name: build makes the front first and the description
// side second. A child put before either of them would make every flip and reset act on the wrong
// node.
Node* ItemShopPhanBon::front() const {
    return node().child(std::size_t{0});
}
Node* ItemShopPhanBon::back() const {
    return node().child(std::size_t{1});
}

// Copies the content fields to the labels in the current language. Nothing here watches those
// fields, so call it again after changing a text, the price, the picture or the language.
void ItemShopPhanBon::SetValue() {
    const bool vi = CheckNgonNgu(engine_);
    if (Label* l = txtName.get()) l->text = vi ? nameVNI : nameENG;
    if (Label* l = txtDescribe.get()) l->text = vi ? describeVNi : describeENG;
    if (Label* l = txtKC.get()) l->text = shopNumber(kc, vi);
    // The back's title has no reference kept in the card, so it is looked up by the name build
    // gives it; if the two names stop matching, the title stays empty without any error.
    if (Node* b = back())
        if (Node* title = b->child("title"))
            if (auto* l = title->get<Label>()) l->text = vi ? nameVNI : nameENG;
    if (Node* f = front())
        if (Node* icon = f->child("icon"))
            if (auto* img = icon->get<Image>()) img->picture = spr;
}

// All checks come before the first change, so a refused purchase leaves the diamonds and the stock
// as they were. Having exactly the price is enough: with kc 5, a balance of 5 buys and 4 brings
// the notice.
void ItemShopPhanBon::BtnBuy() {
    PrefStore& store = engine_.store();
    Manager* m = Manager::instance;
    if (store.getInt(keys::diamond()) < kc) {
        if (ThongBaoController::instance)
            ThongBaoController::instance->ThongBaoCanvas(notice::NotEnoughDiamonds);
        return;
    }
    if (!m) return;
    // The price is passed negated: a kc of 5 changes the balance by -5.
    m->TangDiamond(-kc);
    const Vec3 at = engine_.input().pointerWorldPosition(engine_.camera());
    m->PickStar({at.x, at.y});
    // One unit is stored under the card's stock key before SetSLPhanNuoc refreshes the indicator,
    // so the refresh comes after the new count is saved.
    addToCounter(store, keyPref, 1);
    if (btnSetting::instance) btnSetting::instance->click();
    if (DialogShop::instance) DialogShop::instance->CapNhatCoin();
    ItemSinh();
    m->SetSLPhanNuoc();
    // The stock key tells the two fertilisers from other supplies; a card with another key is
    // bought in the same way but reports nothing to the orders.
    if (keyPref == keys::slphanbon(1) || keyPref == keys::slphanbon(2))
        progress::reportOrder(kOrderFertiliser, 0, 1);
}

// Each purchase makes its own pop-up, so quick purchases can show several at once. They are added
// after the two sides, which keeps the sides at positions 0 and 1.
void ItemShopPhanBon::ItemSinh() {
    Node& pop = ui::group(node(), "ItemSinh", {96, 96});
    ui::place(pop, Anchor::Center, {0, 20});
    // The picture must not catch taps, since it floats over the card while the buy button is still
    // in use.
    Image& pic = ui::image(pop, "icon", spr);
    pic.raycastTarget = false;
    pic.setNativeSize();
    Label& plus = ui::label(pop, "Text", "+1", 30, Color::white(), HAlign::Center, {80, 40});
    plus.bold = true;
    plus.outline = Color::rgb(40, 110, 30, 230);
    ui::place(plus.node(), Anchor::BottomRight, {20, -10});
    // The rise and the delayed destruction share kPopUpTime, so the pop-up goes as it reaches 60
    // units above its start. Changing one time alone would cut the rise short or leave the picture
    // hanging.
    engine_.tweens().moveLocalY(pop, pop.localPosition().y + 60, kPopUpTime);
    engine_.scene().destroy(pop, kPopUpTime);
}

void ItemShopPhanBon::ClickThongTin() {
    Node* f = front();
    if (!f) return;
    if (btnSetting::instance) btnSetting::instance->click();
    engine_.tweens().scaleX(*f, 0.f, kFlipTime);
    // A pending swap is stopped before its handle is replaced. Otherwise an earlier delay2 could
    // still fire and bring the front back in the middle of this flip.
    if (flip_) stopRoutine(flip_);
    flip_ = startRoutine(delay());
}

// Second half of the opening flip: hides the squeezed front, then widens the back from the zero x
// scale left by build, resetFace or the last closing.
Routine ItemShopPhanBon::delay() {
    co_await wait(kFlipDelay);
    if (Node* f = front()) f->setActive(false);
    if (Node* b = back()) {
        b->setActive(true);
        engine_.tweens().scaleX(*b, 1.f, kFlipTime);
    }
    // An empty handle means that no swap is pending, so the next click or resetFace has nothing to
    // stop.
    flip_ = {};
}

// The closing flip mirrors ClickThongTin: the back is squeezed here and delay2 brings the front
// out. Both directions share flip_, so a newer click replaces the older swap.
void ItemShopPhanBon::DongThongTIn() {
    Node* b = back();
    if (!b) return;
    if (btnSetting::instance) btnSetting::instance->click();
    engine_.tweens().scaleX(*b, 0.f, kFlipTime);
    if (flip_) stopRoutine(flip_);
    flip_ = startRoutine(delay2());
}

Routine ItemShopPhanBon::delay2() {
    co_await wait(kFlipDelay);
    if (Node* b = back()) b->setActive(false);
    if (Node* f = front()) {
        f->setActive(true);
        engine_.tweens().scaleX(*f, 1.f, kFlipTime);
    }
    flip_ = {};
}

// The pending swap is stopped first and the tweens are killed before the scales are written;
// either one left running would change the card again after the reset.
void ItemShopPhanBon::resetFace() {
    if (flip_) {
        stopRoutine(flip_);
        flip_ = {};
    }
    if (Node* b = back()) {
        engine_.tweens().killAll(*b);
        b->setActive(false);
        // Just x takes part in the flip, so y and z are kept. Zero here lets the next opening grow
        // from the edge.
        Vec3 s = b->localScale();
        b->setLocalScale({0, s.y, s.z});
    }
    if (Node* f = front()) {
        engine_.tweens().killAll(*f);
        f->setActive(true);
        Vec3 s = f->localScale();
        f->setLocalScale({1, s.y, s.z});
    }
}

ItemShopPhanBon& ItemShopPhanBon::build(Engine& engine, Node& root) {
    const bool vi = CheckNgonNgu(engine);
    auto& rect = root.get<UiRect>() ? *root.get<UiRect>() : root.add<UiRect>();
    rect.setSize(kCard);
    auto& card = root.add<ItemShopPhanBon>(engine);
    // The button callbacks keep this pointer, so the component must outlive them.
    ItemShopPhanBon* self = &card;

    // The front, top to bottom: the name, the supply's picture and the buy button; the
    // information button on the picture's corner.
    Node& front = ui::panel(root, "Mat", kCard, "svg:shop_card");
    auto& frontColumn = front.add<LayoutGroup>();
    frontColumn.axis = Axis::Vertical;
    frontColumn.spacing = 6;
    frontColumn.padding = {0, 0, 8, 0};
    Label& name = ui::label(front, "txtName", "", 22, kInk, HAlign::Center, {186, 34});
    name.bold = true;
    name.minFontSize = 14;
    Image& icon = ui::image(front, "icon", "", {88, 88});
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    Button& buy = ui::button(front, "btnBuy", "svg:btn_blue", kButton, [self] { self->BtnBuy(); });
    auto& priceRow = buy.node().add<LayoutGroup>();
    priceRow.axis = Axis::Horizontal;
    priceRow.spacing = 6;
    priceRow.padding = {16, 8, 0, 0};
    Image& badge = ui::image(buy.node(), "badge", "svg:badge_diamond", {40, 40});
    badge.raycastTarget = false;
    Label& price = ui::label(buy.node(), "txtKC", "0", 28, Color::white(), HAlign::Center, {106, 50});
    price.bold = true;
    price.minFontSize = 16;
    price.outline = Color::rgb(30, 70, 130, 200);
    priceRow.apply();
    frontColumn.apply();
    Button& info =
        ui::button(front, "btnThongTin", "svg:btn_info", {84, 84}, [self] { self->ClickThongTin(); });
    // Kept out of the front's column, so the button stays at the corner set by its own anchor.
    info.node().add<LayoutIgnore>();
    ui::place(info.node(), Anchor::TopRight, {4, -34});

    // The description side: the name and what the supply does; the way back at its foot.
    Node& backSide = ui::panel(root, "MoTa", kCard, "svg:shop_card_info");
    auto& backColumn = backSide.add<LayoutGroup>();
    backColumn.axis = Axis::Vertical;
    backColumn.spacing = 2;
    backColumn.padding = {0, 0, 8, 0};
    Button& close =
        ui::button(backSide, "btnDong", "svg:btn_blue", kButton, [self] { self->DongThongTIn(); });
    // This button is the first child of the back, so without LayoutIgnore the column would give it
    // the top place meant for the title.
    close.node().add<LayoutIgnore>();
    ui::place(close.node(), Anchor::Bottom, {0, 10});
    Label& closeText = ui::label(close.node(), "Text", vi ? "Quay lại" : "Back", 24, Color::white());
    closeText.bold = true;
    closeText.minFontSize = 16;
    Label& title = ui::label(backSide, "title", "", 21, kInk, HAlign::Center, {186, 34});
    title.bold = true;
    title.minFontSize = 14;
    Label& describe =
        ui::label(backSide, "txtDescribe", "", 18, Color::rgb(140, 96, 56), HAlign::Center, {180, 110});
    describe.wrap = true;
    describe.minFontSize = 17;
    backColumn.apply();
    backSide.setActive(false);
    // The back starts hidden and flat, the same state resetFace restores.
    backSide.setLocalScale({0, 1, 1});

    card.txtName = &name;
    card.txtDescribe = &describe;
    card.txtKC = &price;
    return card;
}

} // namespace farm
