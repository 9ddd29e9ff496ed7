// DialogHatGiong: building the seed cards, opening and closing the panel, and the done button.
#include "farming/DialogHatGiong.h"

#include "core/Keys.h"
#include "core/LanguageControl.h"
#include "core/Manager.h"
#include "core/NumberText.h"
#include "core/PanelStack.h"
#include "core/Progress.h"
#include "farming/IconGieoHat.h"
#include "farming/ItemHatGiong.h"
#include "farming/Odat.h"
#include "platform/anim/Tweens.h"
#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollList.h"
#include "shell/btnSetting.h"
#include "world/ButtonMoDat.h"
#include "world/MoveObject.h"

#include <algorithm>
#include <stdexcept>

namespace farm {

// Shows the seeds for sale or sowing in a panel that slides in while the HUD moves aside, and ends
// the placement modes from the done button. buildSeedPicker() creates the nodes, hands them to the
// component and calls sinhList() last, which makes one card per crop. Open() locks the camera and
// refreshes the stocks; Close() and DongKhicoHD() undo that. A card's position in the list equals
// its crop's index in the catalogue, and the stock and level updates depend on it. The "move" key
// holds the current mode.
DialogHatGiong* DialogHatGiong::instance = nullptr;

namespace {

Label* labelOf(Node* n) {
    return n ? n->get<Label>() : nullptr;
}

// Cards are addressed by child position: 0 name, 1 picture, 2 growth time, 3 stock, 4 buy button
// with the price as its own child 0. A missing child or label is passed over.
void setText(Node& card, std::size_t child, std::string text) {
    if (Label* l = labelOf(card.child(child))) l->text = std::move(text);
}

} // namespace

// Only the picker that `instance` points to clears it, so the end of an older one leaves a newer
// one in place.
void DialogHatGiong::onDestroy() {
    if (instance != this) return;
    instance = nullptr;
}

// Makes the cards, once. It does nothing until the catalogue, the list and the card recipe are
// set, and it drops the recipe at the end, so a second call cannot add the cards again.
void DialogHatGiong::sinhList() {
    Node* list = content.get();
    if (!crops_ || !list || !item) return;
    const bool vi = CheckNgonNgu(engine_);
    PrefStore& store = engine_.store();
    Scene& scene = engine_.scene();
    for (std::size_t i = 0; i < crops_->data.size(); ++i) {
        const NongSan& crop = crops_->data[i];
        Node& card = instantiate(scene, item, "item" + std::to_string(i), list);
        setText(card, 0, vi ? crop.nameVNI : crop.nameENG);
        if (Node* icon = card.child(std::size_t{1}))
            if (auto* img = icon->get<Image>()) {
                img->picture = crop.iconsanpham;
                // Has to follow the new picture, as the size is taken from it.
                img->setNativeSize();
            }
        setText(card, 2, seedGrowthText(crop.time));
        setText(card, 3, "x" + numberText(store.getInt(keys::slnongsan(int(i))), vi));
        if (Node* buy = card.child(std::size_t{4})) setText(*buy, 0, numberText(crop.giamua, vi));
        // Locked while the level is below capmo: a crop with capmo 5 is locked at level 4 and open
        // at level 5.
        showSeedLock(card, store.getInt(keys::level()) < crop.capmo, crop.capmo, vi);
        if (auto* c = card.get<ItemHatGiong>()) {
            c->id = int(i);
            c->iconHG = iconTrong;
            c->gui = gui;
            c->tick = tick;
        }
    }
    item = nullptr;
    // The content node sits two levels below the scroll list, which is laid out again now that its
    // cards exist.
    if (Node* l = list->parent() ? list->parent()->parent() : nullptr)
        if (auto* scroll = l->get<ScrollList>()) scroll->layout();
    startRoutine(checkCapDoLater());
}

Routine DialogHatGiong::checkCapDoLater() {
    co_await wait(kLockCheckDelay);
    checkCapDo();
}

// Opens cards the player's level has reached and never locks one, so it can be run at any time
// after the cards are made. It runs shortly after the build and again at a level-up.
void DialogHatGiong::checkCapDo() {
    Node* list = content.get();
    if (!crops_ || !list) return;
    const int level = engine_.store().getInt(keys::level());
    const bool vi = CheckNgonNgu(engine_);
    // The smaller of the two counts guards both lookups in the loop should the list and the
    // catalogue differ in length.
    const std::size_t n = std::min(list->childCount(), crops_->data.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Skips the card instead of ending the loop, so the catalogue need not be sorted by level.
        if (level < crops_->data[i].capmo) continue;
        showSeedLock(*list->child(i), false, crops_->data[i].capmo, vi);
        Node* buy = list->child(i)->child(std::size_t{4});
        if (auto* b = buy ? buy->get<Button>() : nullptr) b->setNormalLook(UnLock);
    }
}

// Reads the panel's active flag and not its position, so the answer changes as soon as Open() or
// DongKhicoHD() is called, while the slide is still under way.
bool DialogHatGiong::isOpen() const {
    Node* d = node().child(std::size_t{0});
    return d && d->activeSelf();
}

// Moves only x and keeps y and z. The HUD's target is counted from guiHome_ and not from where it
// stands now, so opening twice in a row does not push it aside twice.
void DialogHatGiong::slide(float dialogX, float guiOffsetX) {
    Tweens& tw = engine_.tweens();
    if (Node* d = dialog.get()) {
        Vec3 p = d->localPosition();
        tw.moveLocal(*d, {dialogX, p.y, p.z}, kSlideTime).ease(Ease::OutQuad);
    }
    if (Node* g = gui.get()) {
        Vec3 p = g->localPosition();
        tw.moveLocal(*g, {guiHome_.x + guiOffsetX, p.y, p.z}, kSlideTime).ease(Ease::OutQuad);
    }
}

// The plot's name is kept in tenOdat for the choice that follows. The camera lock taken here is
// released by DongKhicoHD() or tatTrongCay().
void DialogHatGiong::Open(const std::string& name) {
    Manager* m = Manager::instance;
    tenOdat = name;
    if (m) m->LockCam();
    slide(kOpenX, kGuiAsideX);
    if (Node* first = node().child(std::size_t{0})) first->setActive(true);
    // Stocks may have changed since the cards were made or the panel was last open.
    CheckSl();
    // At tutorial step 1 the hand points at the buy button of the first card.
    if (engine_.store().getInt(keys::huongdan()) == 1 && m)
        if (Node* list = content.get(); list && list->childCount() > 0)
            if (Node* buy = list->child(std::size_t{0})->child(std::size_t{4})) m->ShowBanTayCanvas(*buy);
}

// Refuses while the tutorial key exists, so neither the close button nor the back key can leave
// the tutorial without its panel. DongKhicoHD() does the closing without that test.
void DialogHatGiong::Close() {
    if (engine_.store().has(keys::huongdan())) return;
    DongKhicoHD();
}

void DialogHatGiong::DongKhicoHD() {
    if (Manager* m = Manager::instance) m->UnlockCam();
    slide(kClosedX, 0);
    if (Node* first = node().child(std::size_t{0})) first->setActive(false);
}

void DialogHatGiong::CheckSl() {
    Node* list = content.get();
    if (!list) return;
    PrefStore& store = engine_.store();
    const bool vi = CheckNgonNgu(engine_);
    for (std::size_t i = 0; i < list->childCount(); ++i)
        setText(*list->child(i), 3, "x" + numberText(store.getInt(keys::slnongsan(int(i))), vi));
}

// Counts one more in `dem` and writes it on the carried icon's label, child 2. The count goes back
// to 0 when sowing ends in tatTrongCay().
void DialogHatGiong::tangSLIcon() {
    ++dem;
    if (Node* icon = iconTrong.get())
        if (Label* l = labelOf(icon->child(std::size_t{2}))) l->text = std::to_string(dem);
}

// Common end of modes 2 and 3: the done button goes, the main buttons return and "move" is 1
// again, the value at which a tap on a pen feeds or collects.
void DialogHatGiong::endMode() {
    if (Node* t = tick.get()) t->setActive(false);
    showMainButtons(engine_.scene(), true);
    engine_.store().setInt(keys::move(), 1);
}

// Ends whichever mode "move" names: 2 with the carried seed icon, 3 for adding an animal to a pen,
// 4 for rearranging. Any other value only releases the camera.
void DialogHatGiong::tatTrongCay() {
    Manager* m = Manager::instance;
    PrefStore& store = engine_.store();
    if (m) m->UnlockCam();
    switch (store.getInt(keys::move())) {
        case 2:
            if (Node* icon = iconTrong.get()) {
                // Dropped before it is hidden, so the icon is not switched off while still being
                // carried.
                if (auto* carried = icon->get<IconGieoHat>()) carried->drop();
                icon->setActive(false);
            }
            endMode();
            dem = 0;
            break;
        case 3:
            endMode();
            break;
        case 4:
            // The rearrange mode's own test (the move panel must be shut) lives with its button.
            if (ButtonMoDat::instance) ButtonMoDat::instance->tatTrongCay();
            break;
        default:
            break;
    }
    // At tutorial step 2 the end of sowing sends the hand on to the shop button.
    if (store.getInt(keys::huongdan()) == 2 && m)
        if (Node* shop = engine_.scene().find("btnShop")) m->ShowBanTayTrenXuong(*shop);
}

// Both required nodes are looked up before anything is created, so a throw leaves no half-built
// picker behind.
Node& buildSeedPicker(Engine& engine, Node& gui) {
    using ui::Anchor;
    Scene& scene = engine.scene();
    // Once per farm scene: a second call hands back the picker already built.
    if (Node* built = scene.find("DialogHatGiong");
        built && !built->destroyed() && built->get<DialogHatGiong>())
        return *built;
    Node* tick = scene.find("btnTick");
    if (!tick) throw std::logic_error("buildSeedPicker: the farm screen has no \"btnTick\"");
    Node* managerNode = scene.find("Manager");
    Manager* manager = managerNode ? managerNode->get<Manager>() : nullptr;
    if (!manager) throw std::logic_error("buildSeedPicker: the farm screen has no \"Manager\"");
    const bool vi = CheckNgonNgu(engine);

    // Its order is its place in the stacking order, given when it registers below.
    Node& root = Canvas::createScreen(scene, "DialogHatGiong", 0);
    // The canvas itself must not catch presses: only the panel does. The panel is a column: the
    // title over the list of seeds, the close button on its corner.
    Node& panel = ui::panel(root, "dialog", {560, 680}, "svg:panel_frame");
    panel.setLocalPosition({DialogHatGiong::kClosedX, 0, 0});
    auto& body = panel.add<LayoutGroup>();
    body.axis = Axis::Vertical;
    body.spacing = 6;
    body.padding = {0, 0, 22, 0};
    Label& title = ui::label(panel, "title", vi ? "Hạt giống" : "Seeds", 36, Color::rgb(90, 55, 20),
                             HAlign::Center, {360, 56});
    title.bold = true;
    title.minFontSize = 24;
    auto closePanel = [] {
        if (btnSetting::instance) btnSetting::instance->click();
        if (DialogHatGiong::instance) DialogHatGiong::instance->Close();
    };
    Button& close = ui::button(panel, "btnClose", "svg:btn_close", {84, 84}, closePanel);
    close.node().add<LayoutIgnore>();
    // Kept in from the panel's right edge, clear of the HUD's coins that slide up beside it.
    ui::place(close.node(), Anchor::TopRight, {-12, 6});
    ScrollList& list = ui::scrollList(panel, "list", {520, 560}, Axis::Vertical, 8, Padding{6, 6, 6, 6});
    body.apply();
    panel.setActive(false);

    auto& d = root.add<DialogHatGiong>(engine);
    d.dialog = panel;
    d.gui = gui;
    // Taken while the HUD is at rest; slide() measures from it and brings the HUD back to it.
    d.guiHome_ = gui.localPosition();
    d.content = list.content();
    d.iconTrong = buildIconGieoHat(engine, scene);
    d.tick = tick;
    // Points into the manager's own catalogue, so the manager has to stay alive as long as the
    // picker uses it.
    d.crops_ = &manager->ns;
    d.item = [&engine](Node& card) { buildSeedCard(engine, card, kSeedLockedPicture); };

    // The done button ends whichever placement mode is on. The rearrange button, set up before,
    // chained its own part onto the old action; this action calls that part itself.
    DialogHatGiong* self = &d;
    // The back key shuts it as its close button does (not during the tutorial).
    PanelStack::add(root, {.layer = StackLayer::Panel,
                           .close = closePanel,
                           .isOpen = [self] { return self->isOpen(); },
                           .preview = [self] { self->Open("odat0"); },
                           .children = {paths::seeds::kPanel, paths::seeds::kTitle, paths::seeds::kClose,
                                        paths::seeds::kContent, paths::seeds::card(0, paths::seeds::kBuy),
                                        paths::seeds::card(0, paths::seeds::kLevel),
                                        paths::seeds::card(1, paths::seeds::kName),
                                        paths::seeds::card(1, paths::seeds::kTime)}});
    if (auto* button = tick->get<Button>())
        button->onClick = [self] {
            if (btnSetting::instance) btnSetting::instance->click();
            self->tatTrongCay();
        };
    // The level-up unlocks seed cards; the subscription ends with the picker.
    engine.news().subscribe<progress::SeedCardsStale>(root, [](const progress::SeedCardsStale&) {
        if (DialogHatGiong::instance) DialogHatGiong::instance->checkCapDo();
    });
    // Comes last because it copies the carried icon, the HUD and the done button into the cards;
    // run earlier, it would hand them empty references or stop for want of a list or recipe.
    d.sinhList();
    return root;
}

} // namespace farm
