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
    auto& rect = root.get<UiRect>() ? *root.get<UiRect>() : root.add<UiRect>();
    rect.setSize({500, 112});
    auto& bg = root.add<Image>("svg:card");
    bg.raycastTarget = true;

    Label& name = ui::label(root, "txtName", "", 28, brown, HAlign::Left, {220, 40});
    name.bold = true;
    ui::place(name.node(), Anchor::TopLeft, {118, -12});
    Image& icon = ui::image(root, "icon", "", {72, 72});
    icon.raycastTarget = false;
    ui::place(icon.node(), Anchor::Left, {22, 4});
    Label& time = ui::label(root, "txtTime", "0m 0s", 22, Color::rgb(120, 90, 50), HAlign::Left, {220, 32});
    ui::place(time.node(), Anchor::BottomLeft, {118, 16});
    Label& sl = ui::label(root, "txtSl", "x0", 22, brown, HAlign::Right, {70, 30});
    sl.bold = true;
    ui::place(sl.node(), Anchor::BottomLeft, {32, 6});

    auto& item = root.add<ItemHatGiong>(engine);
    ItemHatGiong* self = &item;
    Button& buy = ui::button(root, "btnMua", lockedPicture, {150, 56}, [self] { self->MuaHG(); });
    ui::place(buy.node(), Anchor::Right, {-16, 0});
    Label& price = ui::label(buy.node(), "txtGia", "0", 26, Color::white(), HAlign::Center, {90, 44});
    price.bold = true;
    ui::place(price.node(), Anchor::Left, {14, 2});
    Image& coin = ui::image(buy.node(), "coin", "svg:badge_coin", {38, 38});
    coin.raycastTarget = false;
    ui::place(coin.node(), Anchor::Right, {-12, 2});
}

} // namespace farm
