// ItemHatGiong: the seed card's layout and the choice of a seed, which enters sowing mode.
#include "farming/ItemHatGiong.h"

#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/ThongBaoController.h"
#include "farming/DialogHatGiong.h"
#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Build.h"
#include "shell/btnSetting.h"
#include "world/MoveObject.h"

namespace farm {

std::string seedGrowthText(int seconds) {
    return std::to_string(seconds / 60) + "m " + std::to_string(seconds % 60) + "s";
}

namespace {

// A picture shown at its own size (emoji 72 x 72, an SVG its width and height).
void showPicture(Node* n, const std::string& picture) {
    if (!n) return;
    if (auto* img = n->get<Image>()) {
        img->picture = picture;
        img->setNativeSize();
    }
}

} // namespace

void ItemHatGiong::MuaHG() {
    Manager* m = Manager::instance;
    DialogHatGiong* d = DialogHatGiong::instance;
    if (!m || !d) return;
    if (id < 0 || std::size_t(id) >= m->ns.data.size()) return;
    if (btnSetting::instance) btnSetting::instance->click();
    PrefStore& store = engine_.store();
    const NongSan& crop = m->ns.data[std::size_t(id)];
    if (store.getInt(keys::level()) < crop.capmo) {
        if (ThongBaoController::instance) ThongBaoController::instance->ThongBaoCanvas(notice::LevelTooLow);
        return;
    }

    Scene& scene = engine_.scene();
    if (Node* icon = iconHG.get()) {
        icon->setActive(true);
        if (Node* plot = scene.find(d->tenOdat)) {
            Node* anchor = plot->child(std::size_t{0});
            Vec3 p = (anchor ? *anchor : *plot).position();
            icon->setPosition({p.x, p.y, icon->position().z});
        }
        showPicture(icon->child(std::size_t{1}), crop.iconsanpham);
        if (Node* c = icon->child(std::size_t{2}))
            if (auto* l = c->get<Label>()) l->text = "0";
    }
    d->Close();

    showMainButtons(scene, false);
    if (Node* t = tick.get()) {
        t->setActive(true);
        if (Node* ic = t->child(std::size_t{1}); ic && ic->get<Image>()) {
            showPicture(ic, crop.iconsanpham);
        } else {
            // The HUD's round buttons carry their icon as child 0 and their caption as child 1.
            showPicture(t->child(std::size_t{0}), crop.iconsanpham);
        }
    }
    store.setInt(keys::move(), 2);
    store.setInt(keys::chonhatgiong(), id);
    m->LockCam();

    if (store.getInt(keys::huongdan()) == 1) {
        // The hand sweeps over the seed icon empty-handed: the icon itself shows the seed.
        if (Node* icon = iconHG.get()) m->ShowBanTayLia(*icon);
        d->DongKhicoHD();
    }
}

void buildSeedCard(Engine& engine, Node& root, const std::string& lockedPicture) {
    using ui::Anchor;
    const Color brown = Color::rgb(90, 55, 20);
    constexpr Vec2 kCard = {500, 112};
    constexpr Vec2 kBuy = {164, 84};
    auto& rect = root.get<UiRect>() ? *root.get<UiRect>() : root.add<UiRect>();
    rect.setSize(kCard);
    auto& bg = root.add<Image>("svg:card");
    bg.raycastTarget = true;

    // Left to right: the crop with its stock under it, its name over its growth time, the
    // price button. The crop's picture and stock sit on the card's left; the texts after them.
    Label& name = ui::label(root, "txtName", "", 28, brown, HAlign::Left, {200, 40});
    name.bold = true;
    name.minFontSize = 18;
    ui::place(name.node(), Anchor::TopLeft, {118, -14});
    Image& icon = ui::image(root, "icon", "", {72, 72});
    icon.raycastTarget = false;
    ui::place(icon.node(), Anchor::Left, {22, 4});
    Label& time = ui::label(root, "txtTime", "0m 0s", 22, Color::rgb(120, 90, 50), HAlign::Left, {200, 32});
    time.minFontSize = 16;
    ui::place(time.node(), Anchor::BottomLeft, {118, 16});
    Label& sl = ui::label(root, "txtSl", "x0", 22, brown, HAlign::Right, {88, 30});
    sl.bold = true;
    sl.minFontSize = 14;
    ui::place(sl.node(), Anchor::BottomLeft, {8, 6});

    auto& item = root.add<ItemHatGiong>(engine);
    ItemHatGiong* self = &item;
    // The price button: the price and the coin as a row, or, while the crop is locked, the
    // padlock and the level that unlocks it (showSeedLock).
    Button& buy = ui::button(root, "btnMua", lockedPicture, kBuy, [self] { self->MuaHG(); });
    ui::place(buy.node(), Anchor::Right, {-14, 0});
    auto& face = buy.node().add<LayoutGroup>();
    face.axis = Axis::Horizontal;
    face.spacing = 6;
    face.mainAlign = Align::Center;
    Label& price = ui::label(buy.node(), "txtGia", "0", 28, Color::white(), HAlign::Right, {78, 50});
    price.bold = true;
    price.minFontSize = 16;
    Image& coin = ui::image(buy.node(), "coin", "svg:badge_coin", {40, 40});
    coin.raycastTarget = false;
    Image& padlock = ui::image(buy.node(), "lock", "svg:padlock", {30, 36});
    padlock.raycastTarget = false;
    Label& level = ui::label(buy.node(), "lockLevel", "", 24, Color::white(), HAlign::Left, {100, 50});
    level.bold = true;
    level.minFontSize = 14;
    padlock.node().setActive(false);
    level.node().setActive(false);
    face.apply();
}

void showSeedLock(Node& card, bool locked, int level, bool vietnamese) {
    Node* buy = card.child("btnMua");
    if (!buy) return;
    for (const char* part : {"txtGia", "coin"})
        if (Node* n = buy->child(part)) n->setActive(!locked);
    for (const char* part : {"lock", "lockLevel"})
        if (Node* n = buy->child(part)) n->setActive(locked);
    if (Node* n = buy->child("lockLevel"))
        if (auto* l = n->get<Label>()) l->text = (vietnamese ? "Cấp " : "Level ") + std::to_string(level);
    if (auto* g = buy->get<LayoutGroup>()) g->apply();
}

} // namespace farm
