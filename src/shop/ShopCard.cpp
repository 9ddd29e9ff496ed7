// The shop cards' shared base (lock rule, information flip, buying structures) and the card builder.
#include "shop/ShopCard.h"

#include "core/Keys.h"
#include "core/LanguageControl.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/NumberText.h"
#include "core/ThongBaoController.h"
#include "farming/ItemHatGiong.h"
#include "platform/anim/Tweens.h"
#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "shell/btnSetting.h"
#include "shop/DialogShop.h"
#include "shop/ItemCayLauNam.h"
#include "shop/ItemNhaMay.h"
#include "shop/ItemNongSan.h"
#include "shop/ItemTrangTri.h"
#include "shop/ItemVatNuoi.h"
#include "world/ButtonMoDat.h"
#include "world/MoveObject.h"
#include "world/StructureId.h"

#include <algorithm>
#include <stdexcept>

namespace farm {

namespace {

using ui::Anchor;
using namespace shopcard;

constexpr Vec2 kCard = {kWidth, kHeight};
constexpr Vec2 kButton = {176, 84};
// The name strip across the top of the card art, and the picture well under it (kWell).
constexpr Vec2 kStrip = {186, 34};
constexpr float kStripTop = 8;
constexpr float kButtonBottom = 10;
// The swap waits 0.2 s of the 0.3 s squeeze, so a face is hidden shortly before it would be fully
// flat, and the other then takes 0.3 s to open.
constexpr double kFlipTime = 0.3, kFlipDelay = 0.2;

const Color kInk = Color::rgb(107, 63, 30);
const Color kSoftInk = Color::rgb(140, 96, 56);
const Color kWhite = Color::white();
const Color kLockedPicture = Color::rgb(150, 150, 150, 230);
const Color kLockInk = Color::rgb(110, 100, 90);

// The strings fill the fields of Texts by position, so both language tables must keep the same
// order; swapping two lines puts a wrong caption on the cards without an error.
constexpr Texts kVi{"Mua",
                    "Quay lại",
                    "Mở ở cấp",
                    "Thu hoạch",
                    "Quả",
                    "Sản phẩm",
                    "Thức ăn",
                    "Thời gian",
                    "Giá bán",
                    "Con gà",
                    "Giảm thời gian gà lớn"};
constexpr Texts kEn{"Buy",
                    "Back",
                    "Unlocks at level",
                    "Harvest",
                    "Fruit",
                    "Product",
                    "Feed",
                    "Time",
                    "Sells for",
                    "Chicken",
                    "Extra chicken means faster eggs"};

// A face's column: its children top to bottom from the name strip down, centred across.
LayoutGroup& faceColumn(Node& face) {
    auto& column = face.add<LayoutGroup>();
    column.axis = Axis::Vertical;
    column.spacing = 4;
    column.padding = {0, 0, kStripTop, 0};
    // Handed back before it is applied: the caller adds the children, may still change the
    // spacing, and then calls apply.
    return column;
}

// An information row: 0 caption, 1 the value label, 2 a picture (hidden when it has none).
Node& infoRow(Node& face, const char* name, const char* caption, float height = 32) {
    // The order in which the children are made matters, since rowValue and rowIcon fetch them as
    // numbers 1 and 2.
    Node& row = ui::group(face, name, {kStrip.x, height});
    // Kept in from the well's edges, with a gap between the caption and the value.
    Label& c = ui::label(row, "caption", caption, 15, kSoftInk, HAlign::Left, {72, height});
    c.minFontSize = 12;
    ui::place(c.node(), Anchor::Left, {6, 0});
    Label& v = ui::label(row, "value", "", 19, kInk, HAlign::Right, {68, height});
    v.bold = true;
    v.minFontSize = 12;
    // In the 186-wide row the caption spans 6 to 78 and the value 84 to 152, which leaves the last
    // 34 units for the picture.
    ui::place(v.node(), Anchor::Right, {-34, 0});
    Image& pic = ui::image(row, "icon", "", kRowIcon);
    pic.raycastTarget = false;
    pic.preserveAspect = true;
    ui::place(pic.node(), Anchor::Right, {-4, 0});
    return row;
}

// Nothing is tested here, so pass a row made by infoRow with its three children in place.
Label& rowValue(Node& row) {
    return *row.child(std::size_t{1})->get<Label>();
}

} // namespace

namespace shopcard {

const Texts& texts(bool vi) {
    return vi ? kVi : kEn;
}

// Shows a picture at its own size, shrunk when needed to fit the box with its proportions kept. A
// null image is ignored.
void fitPicture(Image* img, const std::string& picture, Vec2 box) {
    if (!img) return;
    img->picture = picture;
    img->preserveAspect = true;
    // The size is read back below, so the picture has to be set before this call.
    img->setNativeSize();
    if (auto* r = img->node().get<UiRect>()) {
        Vec2 s = r->size();
        // A picture without a usable size takes the whole box; this also keeps the division below
        // from dividing by zero.
        if (s.x <= 0 || s.y <= 0) {
            r->setSize(box);
            return;
        }
        // The 1 in the list stops small pictures from being enlarged. In a 100 by 100 box, a 200
        // by 100 picture gets factor 0.5 and becomes 100 by 50, while a 40 by 20 one stays as it
        // is.
        const float k = std::min({1.f, box.x / s.x, box.y / s.y});
        r->setSize(s * k);
    }
}

void setText(const Ref<Label>& l, const std::string& text) {
    // An unset reference is skipped, so a card whose face lacks a label can still go through the
    // shared code.
    if (Label* p = l.get()) p->text = text;
}

Label* labelAt(Node* n) {
    return n ? n->get<Label>() : nullptr;
}

// Like rowValue, this relies on the child order of infoRow and tests nothing.
Image& rowIcon(Node& row) {
    return *row.child(std::size_t{2})->get<Image>();
}

} // namespace shopcard

std::string shopNumber(int value, bool vietnamese) {
    return numberText(value, vietnamese);
}

// --- GrowingCard ---------------------------------------------------------------------------------

void GrowingCard::show(const Face& f) {
    // Writes one filled Face to the buy, information and lock faces together, so the name and
    // picture match whether the card is open or locked.
    const bool vi = vietnamese();
    fitPicture(imgIcon.get(), f.picture, kWell);
    fitPicture(imgIcon2.get(), f.picture, kWell);
    setText(txtName1, f.name);
    setText(txtName2, f.name);
    setText(txtNameProduct, f.product);
    setText(txtgiamua, shopNumber(f.buyPrice, vi));
    setText(txtTime, seedGrowthText(f.seconds));
    setText(txtgiaban, shopNumber(f.sellPrice, vi));
    setText(txtLevel, std::to_string(f.level));
    if (Label* l = txtNameProduct.get())
        if (Node* row = l->node().parent()) fitPicture(&rowIcon(*row), f.productIcon, kRowIcon);
}

// --- ShopCard ------------------------------------------------------------------------------------

Manager& ShopCard::manager() const {
    // The shop's own manager: the cards are set up while the farm is built, before it starts.
    if (DialogShop::instance) return DialogShop::instance->manager();
    // The method returns a reference and so has no way to report a missing manager to its callers;
    // it throws instead.
    if (!Manager::instance) throw std::logic_error("a shop card without the farm's manager");
    return *Manager::instance;
}

bool ShopCard::vietnamese() const {
    return manager().CheckNgonNgu();
}

void ShopCard::click() const {
    if (btnSetting::instance) btnSetting::instance->click();
}

// The faces are known by position: buildShopCard adds the buy face, then the information face if
// the card has one, then the lock face. Keep these lookups and that order in step.
Node* ShopCard::buyFace() const {
    return node().child(std::size_t{0});
}
Node* ShopCard::infoFace() const {
    return hasInfo() ? node().child(std::size_t{1}) : nullptr;
}
Node* ShopCard::lockFace() const {
    // Without an information face the lock face moves up from position 2 to 1. hasInfo must
    // therefore give the same answer here as it did while the card was built.
    return node().child(std::size_t{hasInfo() ? 2u : 1u});
}

void ShopCard::setUp() {
    // Counts the set-ups; shownAnew takes 0 to mean that the card has no content yet.
    ++dem;
    setValue();
    // The information face is headed by the card's name.
    if (Node* info = infoFace())
        if (Label* title = labelAt(info->child("title")))
            if (Label* name = txtName1.get()) title->text = name->text;
    lockRule();
}

bool ShopCard::locked() const {
    // Reaching the level is enough: a card with capmo 5 is locked at level 4 and open at level 5.
    return engine_.store().getInt(keys::level()) < capmo();
}

// Shows either the buy face or the lock face. The information face is hidden when the card is
// locked but left alone when it is open, so resetFace has to hide it itself.
void ShopCard::lockRule() {
    const bool lock = locked();
    if (Node* b = buyFace()) b->setActive(!lock);
    if (Node* l = lockFace()) l->setActive(lock);
    if (lock)
        if (Node* i = infoFace()) i->setActive(false);
}

void ShopCard::shownAnew() {
    // A card that was never set up is skipped; for the others the player's level may have changed
    // since the last showing.
    if (dem > 0) lockRule();
}

void ShopCard::resetFace() {
    // The pending swap goes first, or delay could turn the card to its information face after the
    // reset.
    if (flip_) {
        stopRoutine(flip_);
        flip_ = {};
    }
    Node* b = buyFace();
    Node* i = infoFace();
    // Tweens are killed before the scales are written below, since a running one would overwrite
    // the new values.
    if (b) engine_.tweens().killAll(*b);
    if (i) {
        engine_.tweens().killAll(*i);
        i->setActive(false);
        Vec3 s = i->localScale();
        // Zero x scale makes the next flip open from the edge; y and z are not part of the flip
        // and are kept.
        i->setLocalScale({0, s.y, s.z});
    }
    if (b) {
        Vec3 s = b->localScale();
        b->setLocalScale({1, s.y, s.z});
    }
    // Comes last, as it decides whether the restored buy face or the lock face is shown.
    lockRule();
}

// Starts the flip to the information face: the buy face is squeezed here and delay does the swap.
// A card without that face returns before the click.
void ShopCard::ClickThongTin() {
    Node* b = buyFace();
    if (!b || !infoFace()) return;
    click();
    engine_.tweens().scaleX(*b, 0.f, kFlipTime);
    // Both directions share one handle, so an opposite swap still waiting is cancelled before the
    // new one starts.
    if (flip_) stopRoutine(flip_);
    flip_ = startRoutine(delay());
}

// Looks the faces up again after the wait, hides the buy face and widens the information face from
// its zero x scale.
Routine ShopCard::delay() {
    co_await wait(kFlipDelay);
    Node* b = buyFace();
    Node* i = infoFace();
    if (b) b->setActive(false);
    if (i) {
        i->setActive(true);
        engine_.tweens().scaleX(*i, 1.f, kFlipTime);
    }
    // Cleared so that later clicks and resets do not try to stop a routine that has finished.
    flip_ = {};
}

// The way back mirrors ClickThongTin, with delay2 returning the buy face.
void ShopCard::DongThongTIn() {
    Node* i = infoFace();
    if (!i) return;
    click();
    engine_.tweens().scaleX(*i, 0.f, kFlipTime);
    if (flip_) stopRoutine(flip_);
    flip_ = startRoutine(delay2());
}

Routine ShopCard::delay2() {
    co_await wait(kFlipDelay);
    Node* b = buyFace();
    Node* i = infoFace();
    if (i) i->setActive(false);
    if (b) {
        b->setActive(true);
        engine_.tweens().scaleX(*b, 1.f, kFlipTime);
    }
    flip_ = {};
}

// True means that the structure was created, not that it was paid for: the price is compared with
// the coins here, but nothing is deducted in this method. On false nothing was created and the
// shop was not closed.
bool ShopCard::buyStructure(int price, const std::string& templateName, const std::string& name,
                            const char* group, bool closeShop) {
    Manager& m = manager();
    PrefStore& store = engine_.store();
    // Coins equal to the price pass; with a price of 100, 99 brings the notice.
    if (store.getInt(keys::coin()) < price) {
        if (ThongBaoController::instance)
            ThongBaoController::instance->ThongBaoCanvas(notice::NotEnoughCoins);
        return false;
    }
    Scene& scene = engine_.scene();
    // Kind and count join with no separator, so two structures can come out with one name; the
    // second would share every saved key of the first.
    if (structureNameTaken(scene, name)) {
        if (ThongBaoController::instance) ThongBaoController::instance->ThongBaoCanvas(notice::NameTaken);
        return false;
    }
    Node* cam = scene.find("Main Camera");
    // Checked before anything is created, so a missing camera leaves no half-made structure
    // behind.
    if (!cam) return false;
    const Vec3 c = cam->position();
    // The new structure starts at the middle of the view: it takes the camera's x and y, while z
    // is set to 0 instead of the camera's own depth.
    Node& s = m.create(templateName, name, scene.find(group), {c.x, c.y, 0});
    // The template is shared by the records that name it; the entity takes this record's index.
    if (auto* sid = s.get<StructureId>()) sid->index = id;
    if (closeShop && DialogShop::instance) DialogShop::instance->Close();
    // A template without a MoveObject is still created and counts as a success; it just does not
    // enter moving.
    if (auto* mo = s.get<MoveObject>()) {
        mo->BeginMove();
        mo->iDOB = id;
    }
    return true;
}

// --- the card's layout ---------------------------------------------------------------------------

ShopCard& buildShopCard(Engine& engine, Node& root, ShopCardKind kind) {
    const bool vi = CheckNgonNgu(engine);
    const Texts& t = texts(vi);
    // A rectangle already on the root is reused, so the root does not get a second one.
    auto& rect = root.get<UiRect>() ? *root.get<UiRect>() : root.add<UiRect>();
    rect.setSize(kCard);

    ShopCard* card = nullptr;
    switch (kind) {
        case ShopCardKind::nongSan:
            card = &root.add<ItemNongSan>(engine);
            break;
        case ShopCardKind::vatNuoi:
        // Both animal kinds share one class; isVatNuoi, set with the information rows below, tells
        // them apart.
        case ShopCardKind::themVatNuoi:
            card = &root.add<ItemVatNuoi>(engine);
            break;
        case ShopCardKind::cayLauNam:
            card = &root.add<ItemCayLauNam>(engine);
            break;
        case ShopCardKind::nhaMay:
            card = &root.add<ItemNhaMay>(engine);
            break;
        case ShopCardKind::trangTri:
            card = &root.add<ItemTrangTri>(engine);
            break;
    }
    // The button callbacks keep this base pointer, so a press reaches the card's own btnMua
    // through the virtual call, and the component must outlive its buttons.
    ShopCard* self = card;

    // Buy face, top to bottom: the name on the card's strip, the picture in its well and the buy
    // button at its foot; the information button on the well's corner.
    Node& buy = ui::panel(root, kBuyFace, kCard, "svg:shop_card");
    auto& buyColumn = faceColumn(buy);
    Label& name1 = ui::label(buy, "txtName1", "", 22, kInk, HAlign::Center, kStrip);
    name1.bold = true;
    name1.minFontSize = 14;
    Image& icon = ui::image(buy, "imgIcon", "", kWell);
    icon.raycastTarget = false;
    Button& mua = ui::button(buy, kBuyButton, "svg:btn_green", kButton, [self] { self->btnMua(); });
    // The price on the button: the coin, then the number.
    auto& priceRow = mua.node().add<LayoutGroup>();
    priceRow.axis = Axis::Horizontal;
    priceRow.spacing = 6;
    priceRow.padding = {16, 8, 0, 0};
    Image& badge = ui::image(mua.node(), "badge", "svg:badge_coin", {40, 40});
    badge.raycastTarget = false;
    Label& price = ui::label(mua.node(), "txtgiamua", "0", 28, kWhite, HAlign::Center, {106, 50});
    price.bold = true;
    price.minFontSize = 16;
    price.outline = Color::rgb(40, 110, 30, 200);
    // The inner row is laid out before the column that holds the button, each after its children
    // have been added.
    priceRow.apply();
    buyColumn.apply();
    if (self->hasInfo()) {
        Button& info =
            ui::button(buy, kInfoButton, "svg:btn_info", {84, 84}, [self] { self->ClickThongTin(); });
        // Leaves the button out of the column, so it keeps its place at the corner.
        info.node().add<LayoutIgnore>();
        ui::place(info.node(), Anchor::TopRight, {4, -34});
    }

    // Information face: the name, then the rows of the card kind; the way back at its foot.
    if (self->hasInfo()) {
        Node& info = ui::panel(root, kInfoFace, kCard, "svg:shop_card_info");
        auto& infoColumn = faceColumn(info);
        Button& back =
            ui::button(info, kBackButton, "svg:btn_blue", kButton, [self] { self->DongThongTIn(); });
        // The way back is created before the title, so the column would otherwise place it at the
        // top.
        back.node().add<LayoutIgnore>();
        ui::place(back.node(), Anchor::Bottom, {0, kButtonBottom});
        Label& backText = ui::label(back.node(), "Text", t.back, 24, kWhite);
        backText.bold = true;
        backText.minFontSize = 16;
        Label& title = ui::label(info, "title", "", 21, kInk, HAlign::Center, kStrip);
        title.bold = true;
        title.minFontSize = 14;
        info.setActive(false);
        info.setLocalScale({0, 1, 1});
        switch (kind) {
            case ShopCardKind::nongSan:
            case ShopCardKind::cayLauNam: {
                // Three rows: kept low enough to stay inside the well, above the way back.
                infoColumn.padding.top = 10;
                // Counted from the top, the title ends at 10 + 34 = 44 and the rows start at 46,
                // 76 and 106, so the last one ends at 134.
                infoColumn.spacing = 2;
                constexpr float kRow = 28;
                Node& product =
                    infoRow(info, "rowProduct", kind == ShopCardKind::nongSan ? t.harvest : t.fruit, kRow);
                Node& time = infoRow(info, "rowTime", t.time, kRow);
                // The time has no picture of its own, so its empty image is switched off.
                rowIcon(time).node().setActive(false);
                Node& sells = infoRow(info, "rowPrice", t.sells, kRow);
                rowIcon(sells).picture = "svg:badge_coin";
                // The cast is not checked at run time: a kind added to these cases must have a
                // class derived from GrowingCard.
                auto* c = static_cast<GrowingCard*>(self);
                c->txtNameProduct = &rowValue(product);
                c->txtTime = &rowValue(time);
                c->txtgiaban = &rowValue(sells);
                break;
            }
            case ShopCardKind::vatNuoi:
            case ShopCardKind::themVatNuoi: {
                infoColumn.spacing = 8;
                Node& product = infoRow(info, "rowProduct", t.product);
                Node& feed = infoRow(info, "rowFood", t.feed);
                auto* c = static_cast<ItemVatNuoi*>(self);
                c->txtNameProduct = &rowValue(product);
                c->txtNameFood = &rowValue(feed);
                // Must be set before setUp, because setValue and capmo both branch on it.
                c->isVatNuoi = kind == ShopCardKind::themVatNuoi;
                break;
            }
            // A kind without a case keeps just the title and the way back on this face.
            default:
                break;
        }
        // Applied after the switch so that it takes in the rows and the spacing chosen for the
        // kind.
        infoColumn.apply();
    }

    // Lock face, top to bottom: the name, the greyed picture under its padlock, and "unlocks at
    // level" beside the level's star.
    Node& lock = ui::panel(root, kLockFace, kCard, "svg:shop_card_locked");
    auto& lockColumn = faceColumn(lock);
    Label& name2 = ui::label(lock, "txtName2", "", 22, kLockInk, HAlign::Center, kStrip);
    name2.bold = true;
    name2.minFontSize = 14;
    Image& icon2 = ui::image(lock, "imgIcon2", "", kWell);
    icon2.raycastTarget = false;
    icon2.color = kLockedPicture;
    // A child of the picture, so it lies over it and takes no place of its own in the column.
    Image& padlock = ui::image(icon2.node(), "lock", "svg:padlock", {52, 60});
    padlock.raycastTarget = false;
    LayoutGroup& unlock = ui::row(lock, "Unlock", {kStrip.x, 72}, 8, {}, Align::Center);
    // The caption, the gap and the star take 104 + 8 + 70 = 182 of the row's 186 units; a wider
    // caption would not fit beside the star.
    Label& caption = ui::label(unlock.node(), "caption", t.unlocks, 19, kLockInk, HAlign::Center, {104, 64});
    caption.bold = true;
    caption.wrap = true;
    caption.minFontSize = 18;
    Image& star = ui::image(unlock.node(), "star", "svg:star_level", {70, 70});
    star.raycastTarget = false;
    Label& level = ui::label(star.node(), "txtLevel", "1", 26, Color::rgb(110, 60, 10));
    level.bold = true;
    level.minFontSize = 16;
    unlock.apply();
    lockColumn.apply();
    // Hidden until setUp applies the lock rule to the card's real level.
    lock.setActive(false);

    // setValue writes through these references, so they have to be filled before setUp is called.
    // The labels hold placeholders until then.
    card->imgIcon = &icon;
    card->txtName1 = &name1;
    card->txtgiamua = &price;
    card->imgIcon2 = &icon2;
    card->txtName2 = &name2;
    card->txtLevel = &level;
    return *card;
}

} // namespace farm
