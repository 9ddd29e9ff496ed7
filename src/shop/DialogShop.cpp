// The shop window: building it, its six tab lists, opening, closing and the tutorial's rules.
#include "shop/DialogShop.h"

#include "core/Keys.h"
#include "core/LanguageControl.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/PanelStack.h"
#include "core/PanelWindow.h"
#include "core/Progress.h"
#include "core/ThongBaoController.h"
#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollList.h"
#include "shell/btnSetting.h"
#include "shop/ItemNongSan.h"
#include "shop/ItemShopPhanBon.h"
#include "shop/ItemVatNuoi.h"
#include "shop/ShopCard.h"

#include <stdexcept>

namespace farm {

// Builds the shop window once, closed and with its cards already made, then shows and hides that
// one tree. buildShop adds the DialogShop component first, because the list builders reach the
// manager through the shared instance pointer; each builder then fills its own scroll list.
// Afterwards Open shows the window and picks a tab, chonshop checks the tutorial's rules, and
// selectTab does the switching and refreshes the cards. The tutorial counts as running while its
// key exists in the saved store, and Open, chonshop and Close each test that key for themselves.
// Open locks the camera and Close unlocks it, so the two belong together.
DialogShop* DialogShop::instance = nullptr;

namespace {

using ui::Anchor;

const Color kInk = Color::rgb(107, 63, 30);

constexpr Vec2 kFrame = {1180, 680};
constexpr float kBelowRibbon = 70;
constexpr Vec2 kPill = {200, 54};
constexpr float kPillInset = 50; // the pills' icons stand out of their left ends
// Six tabs with gaps of 8 take 6 x 176 + 5 x 8 = 1096, which fits the tab row of 1180 - 40 = 1140.
// A wider tab or a seventh one needs this sum redone.
constexpr Vec2 kTab = {176, 88};
constexpr Vec2 kList = {1120, 500};
constexpr int kPerLine = 5;

struct Texts {
    const char* title;
    const char* tabs[DialogShop::kTabs];
};
constexpr Texts kVietnamese{"Cửa hàng",
                            {"Nông sản", "Cây ăn quả", "Vật nuôi", "Nhà máy", "Trang trí", "Vật tư"}};
constexpr Texts kEnglish{"Shop", {"Crops", "Fruit trees", "Animals", "Factories", "Decor", "Supplies"}};
// Each tab's picture: one of the goods or structures it sells, drawn in the farm's own art.
constexpr const char* kTabIcons[DialogShop::kTabs] = {"svg:crop_wheat_3", "svg:fruit_tree",
                                                      "svg:pen_cow",      "svg:factory_bakery",
                                                      "svg:flowers",      "svg:tool_fertiliser1"};

void playClick() {
    if (btnSetting::instance) btnSetting::instance->click();
}

void showNotice(int n) {
    if (ThongBaoController::instance) ThongBaoController::instance->ThongBaoCanvas(n);
}

// A picture shrunk to fit `box`, keeping its shape.
void fitIcon(Image& img, Vec2 box) {
    img.preserveAspect = true;
    // Native size comes first: the scale below is worked out from the rectangle's size, which must
    // be the picture's own and not a size left from before.
    img.setNativeSize();
    if (auto* r = img.node().get<UiRect>()) {
        Vec2 s = r->size();
        // A picture without a size would make the divisions below divide by zero, so it simply
        // takes the whole box.
        if (s.x <= 0 || s.y <= 0) return r->setSize(box);
        // The smaller ratio wins, so both sides fit: 92 x 46 in a box of 46 x 46 gives min(0.5, 1)
        // = 0.5, hence 46 x 23. The factor can exceed 1, so a small picture grows to the box.
        const float k = std::min(box.x / s.x, box.y / s.y);
        r->setSize(s * k);
    }
}

} // namespace

DialogShop::DialogShop(Engine& engine, Manager& manager) : engine_(engine), manager_(manager) {}

DialogShop::~DialogShop() {
    // Clears the pointer only if it still names this shop; a newer shop that has taken the place
    // keeps it.
    if (instance == this) instance = nullptr;
}

void DialogShop::onDestroy() {
    if (instance != this) return;
    instance = nullptr;
}

Manager& DialogShop::manager() const {
    Manager* m = manager_.get();
    // Throwing here lets callers use the returned reference without a check of their own.
    if (!m) throw std::logic_error("the shop outlived the farm's manager");
    return *m;
}

bool DialogShop::isOpen() const {
    // Child 1 is the frame. setShown switches it together with the backdrop, so its state alone
    // tells whether the window shows; the root is not what gets switched.
    Node* frame = node().child(std::size_t{1});
    return frame && frame->activeSelf();
}

std::vector<Node*> DialogShop::cardsOf(int tab) const {
    std::vector<Node*> out;
    // An unknown tab gives an empty list, as does a tab whose scroll list is missing, so callers
    // can loop over the result without a check.
    if (tab < 0 || tab >= kTabs) return out;
    Node* list = mangScroll[static_cast<std::size_t>(tab)].get();
    Node* content = list ? list->findPath("Viewport/Content") : nullptr;
    if (content)
        for (const auto& c : content->children())
            if (!c->destroyed()) out.push_back(c.get());
    return out;
}

Node* DialogShop::animalBuyButton(int k) const {
    // k counts positions in the list, not animal ids. The two agree for 0 and 1, but the
    // add-animal card takes position 2, so animal 2 sits at position 3.
    return node().findPath(paths::shop::animalBuy(k));
}

void DialogShop::setShown(bool on) {
    // Children 0 and 1 are the backdrop and the frame, so their order under the root matters here
    // and in isOpen.
    for (std::size_t i = 0; i < 2; ++i)
        if (Node* c = node().child(i)) c->setActive(on);
    // Hiding turns the cards of every tab back, not just the chosen one's, so none is left on
    // another face for the next opening. Supply cards are a separate component, hence the two
    // lookups for each card.
    if (!on)
        for (int t = 0; t < kTabs; ++t)
            for (Node* card : cardsOf(t)) {
                if (auto* c = card->get<ShopCard>()) c->resetFace();
                if (auto* s = card->get<ItemShopPhanBon>()) s->resetFace();
            }
}

void DialogShop::CapNhatCoin() {
    PrefStore& store = engine_.store();
    const bool vi = manager().CheckNgonNgu();
    // The pills hold text copied from the saved store, so they show the amounts as of the last
    // call; money that changes while the window is open needs another call.
    if (Label* l = txtCoin.get()) l->text = shopNumber(store.getInt(keys::coin()), vi);
    if (Label* l = txtDiamond.get()) l->text = shopNumber(store.getInt(keys::diamond()), vi);
}

void DialogShop::Open() {
    Manager& m = manager();
    PrefStore& store = engine_.store();
    if (store.has(keys::huongdan())) {
        const int step = store.getInt(keys::huongdan());
        // Other steps leave before anything is touched, so the camera is not locked for a window
        // that does not appear.
        if (step != 2 && step != 7) return;
        CapNhatCoin();
        m.LockCam();
        setShown(true);
        // Has to be the animal tab: while the tutorial runs, chonshop answers any other with a
        // notice and selects nothing.
        chonshop(kTabVatNuoi);
        // Step 2 points at the first animal's buy button and step 7 at the second's.
        if (Node* buy = animalBuyButton(step == 2 ? 0 : 1)) m.ShowBanTayCanvas(*buy);
        // Step 7 also moves the farm's view to a marker node; if the scene has no such node, the
        // camera stays where it is.
        if (step == 7)
            if (Node* target = engine_.scene().find("PosHuongDan7")) {
                const Vec3 p = target->position();
                m.MoveCam({p.x, p.y});
            }
        return;
    }
    CapNhatCoin();
    m.LockCam();
    setShown(true);
    playClick();
    // Calls selectTab directly because the click has just been played; chonshop would play it a
    // second time.
    selectTab(kTabNongSan);
}

void DialogShop::chonshop(int idshop) {
    // An index outside 0 to 5 is dropped without sound or notice, so selectTab never stores one
    // that came through here.
    if (idshop < 0 || idshop >= kTabs) return;
    if (engine_.store().has(keys::huongdan())) {
        if (idshop != kTabVatNuoi) {
            showNotice(notice::NotDuringTutorial);
            return;
        }
        // During the tutorial the tab changes without the click sound.
        selectTab(idshop);
        return;
    }
    playClick();
    selectTab(idshop);
}

void DialogShop::selectTab(int t) {
    // Goes through all six tabs rather than just the old and the new one, so the pictures, markers
    // and lists agree whatever state they were in before.
    for (int i = 0; i < kTabs; ++i) {
        const bool on = i == t;
        const auto k = static_cast<std::size_t>(i);
        if (Node* b = mangButton[k].get()) {
            if (auto* img = b->get<Image>()) img->picture = on ? select : unselect;
            // Child 1 of a tab button is its marker, by the order in which buildShop creates the
            // children.
            if (Node* mark = b->child(std::size_t{1})) mark->setActive(on);
        }
        if (Node* list = mangScroll[k].get()) list->setActive(on);
        // The cards of a tab that goes out of sight turn back to their buy face; those coming into
        // sight check their lock again (a level reached since they were last shown).
        for (Node* card : cardsOf(i)) {
            auto* c = card->get<ShopCard>();
            auto* s = card->get<ItemShopPhanBon>();
            // selected_ still holds the previous tab here. Going from 0 to 2, the cards of tab 2
            // are shown anew and those of the other five tabs are reset.
            if (on && i != selected_) {
                if (c) c->shownAnew();
            } else if (!on) {
                if (c) c->resetFace();
                if (s) s->resetFace();
            }
        }
    }
    // Reopened on the tab it showed last: the shop was closed meanwhile, so its cards are shown anew.
    if (t == selected_)
        for (Node* card : cardsOf(t))
            if (auto* c = card->get<ShopCard>()) c->shownAnew();
    // Stored last, since the comparisons above need the previous tab. It starts at -1, so on the
    // first opening whichever tab is chosen counts as newly shown.
    selected_ = t;
}

void DialogShop::Close() {
    // Leaves before the unlock as well, so during the tutorial the camera stays as Open left it.
    if (engine_.store().has(keys::huongdan())) return;
    playClick();
    manager().UnlockCam();
    setShown(false);
}

void DialogShop::CloseKhiHD() {
    // Skips the tutorial check on purpose: Close returns at once while the tutorial's key exists,
    // so it could not hide the window then.
    setShown(false);
}

// --- the list builders ---------------------------------------------------------------------------

ShopCard& ShopList::card(Engine& engine, const std::string& name, int id) {
    // Runs the template under content, so the builder must have set item, and buildShop must have
    // set content, before the first card is made.
    Node& n = instantiate(engine.scene(), item, name, content.get());
    auto* c = n.get<ShopCard>();
    if (!c) throw std::logic_error("shop: the card template of " + node().name() + " makes no card");
    // Set before the caller runs setUp, because the cards look up their catalogue record by this
    // id.
    c->id = id;
    return *c;
}

namespace {
Template cardTemplate(Engine& engine, ShopCardKind kind) {
    // The lambda keeps a copy of this pointer and of kind, so it can run after this function has
    // returned, as long as the engine lives.
    Engine* e = &engine;
    return [e, kind](Node& root) { buildShopCard(*e, root, kind); };
}
std::size_t records(const Manager& m, int tab) {
    switch (tab) {
        case DialogShop::kTabNongSan:
            return m.ns.data.size();
        case DialogShop::kTabCayLauNam:
            return m.cln.data.size();
        case DialogShop::kTabVatNuoi:
            return m.vn.data.size();
        case DialogShop::kTabNhaMay:
            return m.nm.data.size();
        case DialogShop::kTabTrangTri:
            return m.tt.data.size();
        // The supplies tab ends up here: its cards come from the supply list given to ShopPhanBon,
        // not from one of the manager's catalogues.
        default:
            return 0;
    }
}
const Manager& theManager() {
    // The instance is set in the shop's awake, so a builder that runs before the shop component
    // exists stops here.
    if (!DialogShop::instance) throw std::logic_error("the shop's lists are built inside the shop");
    return DialogShop::instance->manager();
}
} // namespace

void ShopNongSan::sinh(Engine& engine) {
    item = cardTemplate(engine, ShopCardKind::nongSan);
    const int n = static_cast<int>(records(theManager(), DialogShop::kTabNongSan));
    // i serves as both the name's number and the record's id, so ItemNongSan3 is the card of crop
    // record 3. An empty catalogue makes no cards.
    for (int i = 0; i < n; ++i) card(engine, "ItemNongSan" + std::to_string(i), i).setUp();
    item = nullptr;
}

void ShopCayLauNam::sinh(Engine& engine) {
    item = cardTemplate(engine, ShopCardKind::cayLauNam);
    const int n = static_cast<int>(records(theManager(), DialogShop::kTabCayLauNam));
    for (int i = 0; i < n; ++i) card(engine, "ItemCayLauNam" + std::to_string(i), i).setUp();
    item = nullptr;
}

void ShopVatNuoi::sinh(Engine& engine) {
    const int n = static_cast<int>(records(theManager(), DialogShop::kTabVatNuoi));
    for (int i = 0; i < n; ++i) {
        // Set again on each pass because the add-animal card below swaps the template; set once
        // before the loop, it would be wrong from animal 2 on.
        item = cardTemplate(engine, ShopCardKind::vatNuoi);
        card(engine, "ItemVatNuoi" + std::to_string(i), i).setUp();
        // Three animals give ItemVatNuoi0, ItemVatNuoi1, ItemThemVatNuoi, ItemVatNuoi2. With fewer
        // than two records there is no add-animal card.
        if (i == 1) {
            item = cardTemplate(engine, ShopCardKind::themVatNuoi);
            card(engine, "ItemThemVatNuoi", 1).setUp();
        }
    }
    item = nullptr;
}

void ShopNhaMay::sinh(Engine& engine) {
    item = cardTemplate(engine, ShopCardKind::nhaMay);
    const int n = static_cast<int>(records(theManager(), DialogShop::kTabNhaMay));
    // Starting at 1 keeps name and id equal to the record number, but the list position is one
    // less: ItemNhaMay1 is the first card.
    for (int i = 1; i < n; ++i) card(engine, "ItemNhaMay" + std::to_string(i), i).setUp();
    item = nullptr;
}

void ShopTrangTri::sinh(Engine& engine) {
    item = cardTemplate(engine, ShopCardKind::trangTri);
    const int n = static_cast<int>(records(theManager(), DialogShop::kTabTrangTri));
    for (int i = 0; i < n; ++i) card(engine, "ItemTrangTri" + std::to_string(i), i).setUp();
    item = nullptr;
}

void ShopPhanBon::sinh(Engine& engine) {
    Engine* e = &engine;
    item = [e](Node& root) { ItemShopPhanBon::build(*e, root); };
    // These cards skip card() and setUp: they have no catalogue id, and their data is copied in
    // field by field before SetValue runs.
    for (std::size_t i = 0; i < supplies_.size(); ++i) {
        const SupplyCard& s = supplies_[i];
        Node& n = instantiate(engine.scene(), item, "ItemShopPhanBon" + std::to_string(i), content.get());
        auto* c = n.get<ItemShopPhanBon>();
        c->keyPref = s.keyPref;
        c->nameVNI = s.nameVNI;
        c->nameENG = s.nameENG;
        c->describeVNi = s.describeVNi;
        c->describeENG = s.describeENG;
        c->kc = s.kc;
        c->spr = s.spr;
        c->SetValue();
        // fitIcon measures the picture the image holds at that moment, so this stays after the
        // card has been filled.
        if (Node* icon = n.findPath("0/icon"))
            if (auto* img = icon->get<Image>()) fitIcon(*img, {88, 88});
    }
    item = nullptr;
}

// --- the window's tree ---------------------------------------------------------------------------

namespace {
// Spells out paths that must match the names and child order used by the builders and the card
// layouts; renaming a node there means changing it here too.
std::vector<std::string> addressedChildren() {
    namespace at = paths::shop;
    std::vector<std::string> out = {at::kFrame, at::kCoins, at::kDiamonds, at::kClose};
    for (int t = 0; t < DialogShop::kTabs; ++t) {
        out.push_back(at::tab(t));
        out.push_back(at::tab(t) + "/" + at::kTabSelected);
        out.push_back(at::list(t));
    }
    // The tutorial's buy buttons: the first two animal cards'.
    out.push_back(at::animalBuy(0));
    out.push_back(at::animalBuy(1));
    // A card of each kind, and the faces by index.
    out.push_back(at::card(DialogShop::kTabNongSan, "ItemNongSan0", "0/btnMua/txtgiamua"));
    out.push_back(at::card(DialogShop::kTabNongSan, "ItemNongSan0", "1/rowTime/value"));
    out.push_back(at::card(DialogShop::kTabNongSan, "ItemNongSan0", "2/Unlock/star/txtLevel"));
    out.push_back(at::card(DialogShop::kTabVatNuoi, "ItemVatNuoi0", "1/rowFood/value"));
    out.push_back(at::card(DialogShop::kTabVatNuoi, "ItemThemVatNuoi", "1/rowProduct/value"));
    out.push_back(at::card(DialogShop::kTabCayLauNam, "ItemCayLauNam0", "1/rowPrice/value"));
    // The factory list has no ItemNhaMay0, so the first factory card is the one named 1.
    out.push_back(at::card(DialogShop::kTabNhaMay, "ItemNhaMay1", "0/btnMua"));
    out.push_back(at::card(DialogShop::kTabNhaMay, "ItemNhaMay1", "1/imgIcon2"));
    out.push_back(at::card(DialogShop::kTabTrangTri, "ItemTrangTri0", "1/txtName2"));
    out.push_back(at::card(DialogShop::kTabPhanBon, "ItemShopPhanBon0", "0/btnBuy/txtKC"));
    out.push_back(at::card(DialogShop::kTabPhanBon, "ItemShopPhanBon0", "1/txtDescribe"));
    return out;
}
} // namespace

Node& buildShop(Engine& engine, Node& gui, const std::vector<SupplyCard>& supplies) {
    Manager* manager = engine.scene().findComponent<Manager>(true);
    // Checked before any node is created, so a failure here leaves no half-built window behind.
    if (!manager) throw std::logic_error("the shop needs the farm's manager in the scene");
    const bool vi = manager->CheckNgonNgu();
    const Texts& t = vi ? kVietnamese : kEnglish;

    PanelWindow window = buildPanelWindow(gui, DialogShop::kName, kFrame, 420, t.title);
    Node& root = window.root;
    Node& frame = window.frame;
    // Must come before the lists: their builders ask the shared instance for the manager.
    auto& shop = root.add<DialogShop>(engine, *manager);
    DialogShop* self = &shop;

    // Under the ribbon, top to bottom: the tabs and the chosen tab's list.
    auto& body = frame.add<LayoutGroup>();
    body.axis = Axis::Vertical;
    body.spacing = 6;
    body.padding = {0, 0, kBelowRibbon, 0};

    // The player's money beside the ribbon, the coins left of the title and the diamonds right of
    // it: a row over the frame's top edge.
    LayoutGroup& money = ui::row(frame, "Money", {kFrame.x - 140, 64}, 0, {}, Align::Start);
    // The frame is a vertical column; without this mark the money row would be stacked in it like
    // the tabs and lists.
    money.node().add<LayoutIgnore>();
    ui::place(money.node(), Anchor::Top, {0, -8});
    Node* moneyRow = &money.node();
    auto pill = [&](const char* name, const char* picture) -> Label& {
        Node& p = ui::panel(*moneyRow, name, {kPill.x, kPill.y}, "svg:hud_pill");
        p.get<Image>()->raycastTarget = false;
        Image& ic = ui::image(p, "Icon", picture, {60, 60});
        ic.raycastTarget = false;
        ui::place(ic.node(), Anchor::Left, {-20, 0});
        Label& l = ui::label(p, "Text", "0", 28, Color::white(), HAlign::Center, {140, 48});
        l.bold = true;
        l.minFontSize = 18;
        ui::place(l.node(), Anchor::Right, {-10, 0});
        return l;
    };
    shop.txtCoin = &pill("Coin", "svg:badge_coin");
    // The ribbon's room between the two.
    money.spacing = kFrame.x - 140 - 2 * kPill.x - 2 * kPillInset;
    // The row is 1180 - 140 = 1040 wide: 50 of padding, a pill of 200, a gap of 540, the other
    // pill and 50 again. The gap is what pushes the pills to the two sides of the title.
    money.padding = {kPillInset, kPillInset, 0, 0};
    shop.txtDiamond = &pill("Diamond", "svg:badge_diamond");
    money.apply();

    LayoutGroup& tabs = ui::row(frame, "Tabs", {kFrame.x - 40, kTab.y}, 8, {}, Align::Center);
    for (int i = 0; i < DialogShop::kTabs; ++i) {
        // The lambda copies i, so each button keeps its own tab number after the loop has moved
        // on.
        Button& tab = ui::button(tabs.node(), "tab" + std::to_string(i), shop.unselect, kTab,
                                 [self, i] { self->chonshop(i); });
        Image& icon = ui::image(tab.node(), "Icon", kTabIcons[i], {46, 46});
        icon.raycastTarget = false;
        fitIcon(icon, {46, 46});
        ui::place(icon.node(), Anchor::Left, {10, 4});
        // Created second, after the icon, because selectTab finds the marker as child 1.
        Image& mark = ui::image(tab.node(), "Selected", "svg:tab_marker", {120, 14});
        mark.raycastTarget = false;
        ui::place(mark.node(), Anchor::Bottom, {0, 4});
        mark.node().setActive(false);
        Label& text = ui::label(tab.node(), "Text", t.tabs[i], 21, kInk, HAlign::Center, {108, 60});
        text.bold = true;
        text.wrap = true;
        text.minFontSize = 15;
        ui::place(text.node(), Anchor::Right, {-12, 4});
        shop.mangButton[static_cast<std::size_t>(i)] = &tab.node();
    }
    tabs.apply();

    for (int i = 0; i < DialogShop::kTabs; ++i) {
        ScrollList& list =
            ui::scrollList(frame, "List" + std::to_string(i), kList, Axis::Vertical, 14, {8, 8, 6, 14});
        list.perLine = kPerLine;
        ShopList* builder = nullptr;
        switch (i) {
            case DialogShop::kTabNongSan:
                builder = &list.node().add<ShopNongSan>();
                break;
            case DialogShop::kTabCayLauNam:
                builder = &list.node().add<ShopCayLauNam>();
                break;
            case DialogShop::kTabVatNuoi:
                builder = &list.node().add<ShopVatNuoi>();
                break;
            case DialogShop::kTabNhaMay:
                builder = &list.node().add<ShopNhaMay>();
                break;
            case DialogShop::kTabTrangTri:
                builder = &list.node().add<ShopTrangTri>();
                break;
            default:
                builder = &list.node().add<ShopPhanBon>(supplies);
                break;
        }
        // Needed before sinh, which hangs its cards under content; the list is laid out only once
        // they exist.
        builder->content = &list.content();
        builder->sinh(engine);
        list.layout();
        shop.mangScroll[static_cast<std::size_t>(i)] = &list.node();
    }
    // Each tab's list takes the one place under the tabs.
    for (int i = 0; i < DialogShop::kTabs; ++i) {
        // Shows list i alone while the column is laid out. With all six visible, lists 500 high
        // would be placed one below the other.
        for (int k = 0; k < DialogShop::kTabs; ++k)
            shop.mangScroll[static_cast<std::size_t>(k)]->setActive(k == i);
        body.apply();
    }
    for (auto& list : shop.mangScroll) list->setActive(false);

    Button& close = ui::button(frame, "btnClose", "svg:btn_close", {84, 84}, [self] { self->Close(); });
    close.node().add<LayoutIgnore>();
    ui::place(close.node(), Anchor::TopRight, {18, 18});

    // The crop cards' sowing uses the seed icon, the HUD and the done button of the seed picker.
    Scene& scene = engine.scene();
    // The scene nodes are looked up once, here, so they must exist before the shop is built. The
    // crop card tests its icon and tick for null when used and skips them if they are missing.
    for (Node* card : shop.cardsOf(DialogShop::kTabNongSan))
        if (auto* c = card->get<ItemNongSan>()) {
            c->iconHG = scene.find("GieoHat");
            c->gui = scene.find("GUI2");
            c->tick = scene.find("btnTick");
        }
    for (Node* card : shop.cardsOf(DialogShop::kTabVatNuoi))
        if (auto* c = card->get<ItemVatNuoi>()) {
            c->gui = scene.find("GUI2");
            c->tick = scene.find("btnTick");
        }

    // Starts closed; not through Close, which would hand back a camera nobody took.
    for (std::size_t i = 0; i < 2; ++i)
        if (Node* c = root.child(i)) c->setActive(false);

    // Closing and previewing go through Close and Open, so the tutorial's rules hold for the panel
    // stack as well.
    PanelStack::add(root, {.layer = StackLayer::Panel,
                           .close = [self] { self->Close(); },
                           .isOpen = [self] { return self->isOpen(); },
                           .preview = [self] { self->Open(); },
                           .children = addressedChildren()});

    if (Node* btn = scene.find("btnShop"))
        if (auto* b = btn->get<Button>())
            b->onClick = [] {
                // Uses the shared instance and not self, since this button is found in the scene
                // outside the shop and may outlive it.
                if (DialogShop::instance) DialogShop::instance->Open();
            };
    // A supply that runs out sends the player to the supplies tab.
    engine.news().subscribe<progress::SupplyShopWanted>(root, [](const progress::SupplyShopWanted&) {
        if (!DialogShop::instance) return;
        // Open comes first because changing the tab does not show the window. Outside the tutorial
        // it lands on the crops, and the call below moves on to the supplies.
        DialogShop::instance->Open();
        // During the tutorial the shop stays shut, and a tab change would only say so.
        if (DialogShop::instance->isOpen()) DialogShop::instance->chonshop(DialogShop::kTabPhanBon);
    });
    return root;
}

} // namespace farm
