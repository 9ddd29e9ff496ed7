// The level-up panel.
#include "core/DialogLenLV.h"

#include "core/Manager.h"
#include "core/PanelStack.h"
#include "core/Stacking.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/ui/Build.h"

#include <algorithm>
#include <string>

namespace farm {

// Builds the level-up panel once, hidden, and arranges the cards of what was unlocked. The create
// call assembles the node tree, registers the panel with PanelStack and hands its root, list and
// title to the Manager; the title starts empty and the list holds only its header. After that
// layoutCards reads the list back through the Manager, scales the active cards into one row and
// names each from its picture. Closing only hides the root, so the same nodes serve the next
// opening.
DialogLenLV* DialogLenLV::instance = nullptr;

namespace {

const Color kTitle = Color::rgb(255, 250, 235);
const Color kInk = Color::rgb(107, 63, 30);

// The bilingual fixed texts of the panel, chosen once when it is built.
struct Texts {
    const char* unlocks;
    const char* reward;
};
constexpr Texts kVietnamese{"Mở khóa mới", "Phần thưởng"};
constexpr Texts kEnglish{"New to unlock", "Reward"};

} // namespace

// Finds a display name by exact match on picture names, scanning the catalogues in the order
// below. The first match wins, so a picture shared by two records takes the name of the earlier
// one, and reordering the loops can change the result.
std::string unlockName(const Manager& m, const std::string& picture, bool vi) {
    for (const NongSan& c : m.ns.data)
        if (c.iconsanpham == picture || c.gd3 == picture) return vi ? c.nameVNI : c.nameENG;
    for (const CayLauNam& c : m.cln.data)
        if (c.iconsanpham == picture || c.iconShop == picture) return vi ? c.nameVNI : c.nameENG;
    for (const VatNuoi& c : m.vn.data)
        if (c.iconvatnuoi == picture || c.iconsanpham == picture || c.iconchuong == picture)
            return vi ? c.nameVNI : c.nameENG;
    for (const NhaMay& c : m.nm.data)
        if (c.iconShop == picture) return vi ? c.nameVNI : c.nameENG;
    for (const TrangTri& c : m.tt.data)
        if (c.iconOpen == picture) return vi ? c.ten : c.name;
    for (const SanPhamNM& c : m.vpnm.data)
        if (c.iconOpen == picture) return vi ? c.ten : c.name;
    // An unmatched picture gives an empty name, which leaves the card's strip blank.
    return {};
}

DialogLenLV::DialogLenLV(Manager& manager) : manager_(manager) {}

DialogLenLV::~DialogLenLV() {
    // Clears the pointer only if it is still this panel's, so destroying an old panel after a
    // newer one has awoken leaves the newer one registered.
    if (instance == this) instance = nullptr;
}

void DialogLenLV::awake() {
    instance = this;
}

void DialogLenLV::onDestroy() {
    if (instance == this) instance = nullptr;
}

DialogLenLV& DialogLenLV::create(Manager& manager, Node& gui) {
    // These labels keep the language of this moment, while card names are looked up again at each
    // layoutCards.
    const Texts& t = manager.CheckNgonNgu() ? kVietnamese : kEnglish;

    // A screen canvas of its own, outside the HUD (which sowing and rearranging hide), over the
    // panels. The backdrop covers the screen and keeps presses from reaching the farm behind.
    Node& root = Canvas::createScreen(gui.scene(), kName, stackPlace(StackLayer::Popup).order);
    root.add<Image>().color = Color::rgb(20, 30, 20, 120);

    // The window, top to bottom under its ribbon: the unlocks, the reward, the OK button.
    LayoutGroup& frame = ui::column(root, "Frame", kFrameSize, 12, {0, 0, 84, 30}, Align::Start);
    frame.node().add<Image>("svg:panel_frame");

    Node& header = ui::panel(frame.node(), "Header", {420, 80}, "svg:panel_header");
    // Taken out of the column's flow so that the place call below decides its position.
    header.add<LayoutIgnore>();
    ui::place(header, ui::Anchor::Top, {0, 30});
    header.get<Image>()->raycastTarget = false;
    Label& title = ui::label(header, "txtLenLevel", "", 34, kTitle, HAlign::Center, {320, 60});
    title.bold = true;
    title.minFontSize = 22;
    title.node().get<UiRect>()->setAnchoredPosition({0, 4});

    Image& star = ui::image(frame.node(), "Star", "svg:star_level", {80, 80});
    star.raycastTarget = false;
    star.node().add<LayoutIgnore>();
    ui::place(star.node(), ui::Anchor::TopLeft, {40, 24});

    // A plain group rather than a row, because layoutCards positions the cards itself. The header
    // label added next must stay child 0, the one index that layoutCards skips.
    Node& content = ui::group(frame.node(), "content", kListSize);
    Label& listHeader = ui::label(content, "Header", t.unlocks, 26, kInk, HAlign::Center, {kListSize.x, 34});
    listHeader.minFontSize = 18;
    ui::place(listHeader.node(), ui::Anchor::Top);

    LayoutGroup& reward = ui::row(frame.node(), "Reward", {480, 56}, 10, {}, Align::Center);
    Label& rewardText = ui::label(reward.node(), "Text", t.reward, 26, kInk, HAlign::Right, {170, 48});
    rewardText.bold = true;
    rewardText.minFontSize = 18;
    ui::image(reward.node(), "CoinIcon", "svg:badge_coin", {48, 48}).raycastTarget = false;
    ui::label(reward.node(), "txtCoin", "+" + std::to_string(kRewardCoin), 28, kInk, HAlign::Left, {80, 48})
        .bold = true;
    ui::image(reward.node(), "DiamondIcon", "svg:badge_diamond", {48, 48}).raycastTarget = false;
    ui::label(reward.node(), "txtDiamond", "+" + std::to_string(kRewardDiamond), 28, kInk, HAlign::Left,
              {60, 48})
        .bold = true;
    reward.apply();

    auto& dialog = root.add<DialogLenLV>(manager);
    dialog.gui_.reset(&gui);
    // The button and PanelStack callbacks run after create has returned and go through this
    // pointer, so the component must be alive whenever one fires.
    DialogLenLV* self = &dialog;

    Button& ok = ui::button(frame.node(), "btnOK", "svg:btn_green", {240, 88}, [self] { self->close(); });
    ui::label(ok.node(), "Text", "OK", 32, kTitle).bold = true;
    frame.apply();

    Button& closeButton =
        ui::button(frame.node(), "btnClose", "svg:btn_close", {84, 84}, [self] { self->close(); });
    closeButton.node().add<LayoutIgnore>();
    ui::place(closeButton.node(), ui::Anchor::TopRight, {18, 18});

    // Hidden before it is registered, so isOpen reports false until something activates the root.
    root.setActive(false);
    namespace p = paths::levelUp;
    PanelStack::add(
        root, {.layer = StackLayer::Popup,
               .close = [self] { self->close(); },
               .isOpen = [self] { return self->isOpen(); },
               .preview =
                   [] {
                       if (Manager::instance) Manager::instance->ShowDialogUpLevel();
                   },
               .children = {p::kTitle, p::kList, p::kRewardCoins, p::kRewardDiamonds, p::kOk, p::kClose}});
    // layoutCards finds the list through manager.content and does nothing while that is unset.
    manager.dialogLenLV.reset(&root);
    manager.content.reset(&content);
    manager.txtLenLevel.reset(&title);
    return dialog;
}

bool DialogLenLV::isOpen() const {
    return node().activeSelf();
}

void DialogLenLV::close() {
    // The panel hides even when the Manager is gone; only the camera unlock is skipped then.
    node().setActive(false);
    if (Manager* m = manager_.get()) m->UnlockCam();
}

// Expects each card to carry its picture as child 0 and its name strip as child 1; a card lacking
// either is still placed, and the missing part is skipped.
void DialogLenLV::layoutCards() {
    Manager* m = manager_.get();
    Node* content = m ? m->content.get() : nullptr;
    if (!content) return;
    std::vector<Node*> cards;
    // Starts at 1 to pass over the header label. Inactive cards are left out, so they leave no gap
    // in the row.
    for (std::size_t i = 1; i < content->childCount(); ++i)
        if (Node* c = content->child(i); c->activeSelf()) cards.push_back(c);
    // With no cards the width below would come out as minus one spacing, and the scale would mean
    // nothing.
    if (cards.empty()) return;

    const float n = static_cast<float>(cards.size());
    // n cards have n - 1 gaps between them.
    const float natural = n * kCardSize.x + (n - 1) * kCardSpacing;
    // Shrinks but never enlarges: a row twice as wide as the list gets 0.5, a row that fits keeps
    // 1.
    const float k = std::min(1.f, kListSize.x / natural);
    // The row sits in the part of the list below its 34-unit header.
    const float y = -34.f * 0.5f;
    // Centre of the first card: half the scaled row to the left, then half a card back. Two
    // unscaled cards of width w and spacing s land at -(w + s) / 2 and +(w + s) / 2.
    float x = -natural * k * 0.5f + kCardSize.x * k * 0.5f;
    for (Node* card : cards) {
        card->setLocalScale({k, k, 1});
        if (auto* r = card->get<UiRect>()) r->setAnchoredPosition({x, y});
        x += (kCardSize.x + kCardSpacing) * k;
        // The strip under the picture names what was unlocked.
        if (Node* name = card->child(std::size_t{1}))
            if (auto* l = name->get<Label>()) {
                const Image* picture =
                    card->child(std::size_t{0}) ? card->child(std::size_t{0})->get<Image>() : nullptr;
                // A card without an image has its text cleared, so no earlier name lingers.
                l->text = picture ? unlockName(*m, picture->picture, m->CheckNgonNgu()) : std::string();
            }
        // Big structure art keeps its native rectangle and is shrunk as a whole into the well.
        if (Node* icon = card->child(std::size_t{0}))
            if (auto* r = icon->get<UiRect>()) {
                Vec2 s = r->size();
                // The longer side decides, which keeps the proportions: art twice kPictureBox gets
                // 0.5, smaller art stays at 1. This multiplies with the card's own scale k.
                float fit = std::max(s.x, s.y) > kPictureBox ? kPictureBox / std::max(s.x, s.y) : 1.f;
                icon->setLocalScale({fit, fit, 1});
            }
    }
}

} // namespace farm
