// The purchase panel of the next area of land: its rows, the re-check and the two routes.
#include "world/DialogMoRongMap.h"

#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/NumberText.h"
#include "core/PanelStack.h"
#include "core/PanelWindow.h"
#include "core/Progress.h"
#include "core/ThongBaoController.h"
#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "shell/btnSetting.h"
#include "world/LayoutScene.h"

#include <stdexcept>

namespace farm {

DialogMoRongMap* DialogMoRongMap::instance = nullptr;

namespace {

using ui::Anchor;

const Color kInk = Color::rgb(107, 63, 30);
const Color kMet = Color::rgb(50, 130, 40);
const Color kMissing = Color::rgb(200, 60, 40);
const Color kGreenRim = Color::rgb(40, 100, 30, 230);

constexpr Vec2 kFrame = {940, 600};
constexpr Vec2 kRow = {840, 96};
constexpr float kRowGap = 12;
constexpr float kGap = 14;
constexpr Vec2 kIconBox = {76, 76}, kProgressBox = {220, 56}, kTickBox = {64, 64};

// Child indices of a requirement row, in the order buildRow adds the parts. showTick and check()
// find the parts by these numbers, so a part added or moved there must be matched here.
enum RowPart : std::size_t { kIcon, kText, kProgress, kTick };

void playClick() {
    if (btnSetting::instance) btnSetting::instance->click();
}
void showNotice(int n) {
    if (ThongBaoController::instance) ThongBaoController::instance->ThongBaoCanvas(n);
}

// Shows or hides a row's tick, lays the row out again with the tick in its new state, and colours
// the "have/need" count. Without a row nothing happens, not even the colouring; a missing count
// label is skipped.
void showTick(Node* row, bool met, Label* progress) {
    if (!row) return;
    if (Node* tick = row->child(kTick)) tick->setActive(met);
    if (auto* line = row->get<LayoutGroup>()) line->apply();
    if (progress) progress->color = met ? kMet : kMissing;
}

} // namespace

DialogMoRongMap::DialogMoRongMap(Engine& engine, Manager& manager, const DataVpNhaMay& products)
    : engine_(engine), manager_(manager), products_(products) {}

DialogMoRongMap::~DialogMoRongMap() {
    if (instance == this) instance = nullptr;
}

void DialogMoRongMap::onDestroy() {
    // Clears the pointer only while it still names this panel, so one registered later is not lost
    // when an older one goes.
    if (instance == this) instance = nullptr;
}

// Open() and CLose() switch children 0 and 1 of the panel together, so the frame, child 1, answers
// for both.
bool DialogMoRongMap::isOpen() const {
    Node* frame = node().child(std::size_t{1});
    return frame && frame->activeSelf();
}

// Takes the required level, the coin price and the index of the required product. They are stored
// before check() runs, since it fills the rows from these fields.
void DialogMoRongMap::Open(int cm, int tien, int id) {
    playClick();
    capmo = cm;
    coin = tien;
    idvp = id;
    if (Manager* m = manager_.get()) m->LockCam();
    for (std::size_t i = 0; i < 2; ++i)
        if (Node* c = node().child(i)) c->setActive(true);
    check();
}

void DialogMoRongMap::CLose() {
    // A panel already closed is left alone, so a second close neither clicks nor unlocks the
    // camera again.
    if (!isOpen()) return;
    playClick();
    if (Manager* m = manager_.get()) m->UnlockCam();
    for (std::size_t i = 0; i < 2; ++i)
        if (Node* c = node().child(i)) c->setActive(false);
}

// Reads the player's level, coins and products from the store, rewrites the rows and the price,
// and sets checkmo. btnMo() relies on that flag to choose between coins and diamonds. Labels and
// nodes that are absent are skipped one by one.
void DialogMoRongMap::check() {
    const PrefStore& store = engine_.store();
    const bool vi = manager_.get() && manager_->CheckNgonNgu();
    // An index outside the catalogue gives no record: the row then names the product "?" and its
    // picture is emptied.
    const SanPhamNM* product =
        idvp >= 0 && std::size_t(idvp) < products_.data.size() ? &products_.data[std::size_t(idvp)] : nullptr;
    const std::string productName = product ? (vi ? product->ten : product->name) : std::string("?");
    const int level = store.getInt(keys::level());
    const int coins = store.getInt(keys::coin());
    const int have = store.getInt(keys::slvpnhamay(idvp));

    if (Label* l = txtLevel.get())
        l->text = (vi ? "Nông trại cần đạt cấp " : "Farm need to reach level ") + numberText(capmo, vi);
    if (Label* l = txtCoin.get())
        l->text = vi ? "Bạn cần có " + numberText(coin, vi) + " để mở rộng đất"
                     : "You need have " + numberText(coin, vi) + " to expand land";
    if (Label* l = txtidvp.get())
        l->text = vi ? "Bạn cần có " + numberText(kProducts, vi) + " " + productName + " để mở rộng đất"
                     : "You need have " + numberText(kProducts, vi) + " " + productName + " to expand land";
    if (Label* l = txtsllevel.get()) l->text = numberText(level, vi) + "/" + numberText(capmo, vi);
    if (Label* l = txtslcoin.get()) l->text = numberText(coins, vi) + "/" + numberText(coin, vi);
    if (Label* l = txtslvp.get()) l->text = numberText(have, vi) + "/" + numberText(kProducts, vi);
    if (Node* row = item3.get())
        if (Node* icon = row->child(kIcon))
            if (auto* img = icon->get<Image>()) img->picture = product ? product->iconOpen : PictureId{};

    // Reaching a figure exactly is enough: 1000 coins meet a price of 1000, 999 do not. One unmet
    // requirement makes checkmo false and turns the price on the button into diamonds.
    const bool levelMet = level >= capmo, coinMet = coins >= coin, productMet = have >= kProducts;
    showTick(item1.get(), levelMet, txtsllevel.get());
    showTick(item2.get(), coinMet, txtslcoin.get());
    showTick(item3.get(), productMet, txtslvp.get());
    checkmo = levelMet && coinMet && productMet;

    if (Label* l = txtDiamondNeed.get()) {
        l->node().setActive(!checkmo);
        l->text = vi ? "Cần " + numberText(diamondPrice(), vi) + " kim cương"
                     : "Need " + numberText(diamondPrice(), vi) + " diamond";
    }
    // The buy button names its price: the coins when all is met, else the diamonds.
    if (Node* buy = node().findPath(paths::land::kBuy)) {
        if (Node* icon = buy->child(std::size_t{0}))
            if (auto* img = icon->get<Image>())
                img->picture = checkmo ? "svg:badge_coin" : "svg:badge_diamond";
        if (Node* text = buy->child(std::size_t{1}))
            if (auto* l = text->get<Label>()) l->text = numberText(checkmo ? coin : diamondPrice(), vi);
    }
    // The diamond price shows only when diamonds are the price; the column closes up without it.
    if (Node* frame = node().findPath(paths::land::kFrame))
        if (auto* column = frame->get<LayoutGroup>()) column->apply();
}

void DialogMoRongMap::btnMo() {
    if (!isOpen()) return;
    Manager* m = manager_.get();
    if (!m) return;
    // Rewards may have landed since the panel opened: the requirements are read again, so the
    // diamonds are never spent when the coins and products are there.
    check();
    PrefStore& store = engine_.store();
    // The level binds both ways of paying: diamonds stand in for missing coins or products, but
    // not for a missing level.
    if (store.getInt(keys::level()) < capmo) {
        showNotice(notice::LevelTooLow);
        return;
    }
    // With the largest number of expansions already bought, the panel closes without a charge or a
    // notice.
    if (m->boughtExpansions() >= m->maxMoRong) {
        CLose();
        return;
    }
    // With a price of 1000 coins, a player who holds 1200 and enough products pays 1000 coins. The
    // same player one product short pays diamondPrice() in diamonds instead, or gets the notice
    // when those are lacking.
    if (checkmo) {
        // The price is copied before expand(), so the charge does not depend on what the expansion
        // does to the panel's state.
        const int price = coin;
        expand();
        m->TangCoin(-price);
    } else if (store.getInt(keys::diamond()) >= diamondPrice()) {
        const int price = diamondPrice();
        expand();
        m->TangDiamond(-price);
    } else {
        showNotice(notice::NotEnoughDiamonds);
    }
}

// Carries out the purchase without checking or charging anything; btnMo() does both around it. The
// new count is stored first, then the map shows that many expansions, the panel closes (which also
// unlocks the camera) and the order progress is reported.
void DialogMoRongMap::expand() {
    Manager* m = manager_.get();
    PrefStore& store = engine_.store();
    const int bought = m->boughtExpansions() + 1;
    store.setInt(keys::slmorong(), bought);
    if (Node* map = engine_.scene().find("MapCoSan")) showExpansions(*map, bought);
    CLose();
    m->MoMap();
    progress::reportOrder(engine_, progress::order::ExpandLand, 0, 1);
}

// --- the panel's tree -------------------------------------------------------------------------------

namespace {

// References to parts that live in the scene tree. The struct itself is only a short-lived way to
// hand them to the panel's fields.
struct Row {
    Node& node;
    Label& text;
    Label& progress;
};

// A requirement, left to right: its picture, what it asks (in the room left), "have/need" and the
// tick once it is met.
Row buildRow(Node& rows, const std::string& name, const std::string& picture) {
    LayoutGroup& row = ui::row(rows, name, kRow, kGap, Padding::symmetric(20, 0));
    row.node().add<Image>("svg:quest_row");
    Image& icon = ui::image(row.node(), "Icon", picture, kIconBox);
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    if (auto* rect = icon.node().get<UiRect>()) rect->setSize(kIconBox);
    // The text gets what the other parts leave: 840 - 40 for the two side paddings - 76 - 220 - 64
    // - 42 for three gaps = 398. A change to a box or gap carries through by itself, but the 40
    // must follow the padding of 20 given above.
    const float textWidth = kRow.x - 40 - kIconBox.x - kProgressBox.x - kTickBox.x - 3 * kGap;
    Label& text = ui::label(row.node(), "Text", "", 27, kInk, HAlign::Left, {textWidth, kRow.y - 8});
    text.bold = true;
    text.wrap = true;
    text.minFontSize = 22;
    Label& progress = ui::label(row.node(), "Progress", "0/0", 28, kInk, HAlign::Center, kProgressBox);
    progress.bold = true;
    progress.minFontSize = 18;
    Image& tick = ui::image(row.node(), "Tick", "svg:check_mark", kTickBox);
    tick.raycastTarget = false;
    tick.node().setActive(false);
    row.apply();
    return {row.node(), text, progress};
}

} // namespace

Node& buildDialogMoRongMap(Engine& engine, Node& gui, const DataVpNhaMay& products) {
    Manager* manager = engine.scene().findComponent<Manager>(true);
    // Thrown before any node is made, so a failure leaves no half-built panel in the tree.
    if (!manager) throw std::logic_error("the land panel needs the farm's manager in the scene");
    const bool vi = manager->CheckNgonNgu();

    PanelWindow window =
        buildPanelWindow(gui, DialogMoRongMap::kName, kFrame, 480, vi ? "Mở rộng đất" : "Expand land");
    Node& root = window.root;
    Node& frame = window.frame;
    // The component sits on the window's root, because isOpen(), Open() and CLose() address the
    // root's children 0 and 1.
    auto& panel = root.add<DialogMoRongMap>(engine, *manager, products);
    DialogMoRongMap* self = &panel;

    // Under the ribbon, top to bottom: the three requirements, the diamond price, the buy button.
    auto& body = frame.add<LayoutGroup>();
    body.spacing = 12;
    // With the 80 above and 26 below, the rows (312), the diamond line (48), the button (92) and
    // two gaps of 12 come to 582 of the frame's 600. A further row would not fit without a taller
    // frame.
    body.padding = {0, 0, 80, 26};
    LayoutGroup& rows = ui::column(frame, "Rows", {kRow.x, 3 * kRow.y + 2 * kRowGap}, kRowGap);
    Row level = buildRow(rows.node(), "item1", "svg:star_level");
    Row coin = buildRow(rows.node(), "item2", "svg:badge_coin");
    // No picture yet: the product is known only once Open() is given its index, and check() then
    // sets the icon.
    Row product = buildRow(rows.node(), "item3", "");
    rows.apply();

    Label& need = ui::label(frame, "txtDiamondNeed", "", 28, kInk, HAlign::Center, {kRow.x, 48});
    need.bold = true;
    need.minFontSize = 18;

    // The icon must stay child 0 and the text child 1, since check() finds them by index to show
    // the currency and the price.
    LayoutGroup& buy = ui::row(frame, "btnMo", {300, 92}, 10, {}, Align::Center);
    buy.node().add<Image>("svg:btn_green");
    auto& buyButton = buy.node().add<Button>();
    buyButton.setStatePicturesFromArt(true);
    buyButton.onClick = [self] { self->btnMo(); };
    Image& buyIcon = ui::image(buy.node(), "Icon", "svg:badge_coin", {56, 56});
    buyIcon.raycastTarget = false;
    Label& buyText = ui::label(buy.node(), "Text", "0", 32, Color::white(), HAlign::Center, {150, 70});
    buyText.bold = true;
    buyText.outline = kGreenRim;
    buyText.minFontSize = 18;
    buy.apply();
    body.apply();

    Button& close = ui::button(frame, "btnClose", "svg:btn_close", {84, 84}, [self] { self->CLose(); });
    // Keeps the button out of the frame's column, so that it can be placed at the corner by its
    // anchor.
    close.node().add<LayoutIgnore>();
    ui::place(close.node(), Anchor::TopRight, {18, 18});

    // check() reaches the rows through these fields and passes over unset ones silently, so a
    // field left out here shows as a row that does not update.
    panel.item1 = &level.node;
    panel.item2 = &coin.node;
    panel.item3 = &product.node;
    panel.txtLevel = &level.text;
    panel.txtCoin = &coin.text;
    panel.txtidvp = &product.text;
    panel.txtsllevel = &level.progress;
    panel.txtslcoin = &coin.progress;
    panel.txtslvp = &product.progress;
    panel.txtDiamondNeed = &need;

    // The panel starts closed by hiding the same two children that Open() shows; the root itself
    // is not switched off.
    for (std::size_t i = 0; i < 2; ++i)
        if (Node* c = root.child(i)) c->setActive(false);
    namespace l = paths::land;
    std::vector<std::string> children{l::kFrame,   l::kDiamondNeed, l::kBuy,
                                      l::kBuyIcon, l::kBuyText,     l::kClose};
    // Adds the four parts of each of the three rows as "row/part" paths, 12 in all, to the six
    // listed above.
    for (const char* row : {l::kLevelRow, l::kCoinRow, l::kProductRow})
        for (const char* part : {l::kRowIcon, l::kRowText, l::kRowProgress, l::kRowTick})
            children.push_back(std::string(row) + "/" + part);
    // The stack closes the panel through the same CLose() as its own button. The preview opens it
    // with sample values: level 3, 1000 coins and the product at index 0.
    PanelStack::add(root, {.layer = StackLayer::Panel,
                           .close = [self] { self->CLose(); },
                           .isOpen = [self] { return self->isOpen(); },
                           .preview = [self] { self->Open(3, 1000, 0); },
                           .children = std::move(children)});
    return root;
}

} // namespace farm
