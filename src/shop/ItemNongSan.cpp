// The shop's crop card: its labels and the purchase that starts sowing.
#include "shop/ItemNongSan.h"

#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/ThongBaoController.h"
#include "farming/DialogHatGiong.h"
#include "farming/ItemHatGiong.h"
#include "farming/Odat.h"
#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "shop/DialogShop.h"
#include "world/MoveObject.h"

namespace farm {

using namespace shopcard;

// --- crops ---------------------------------------------------------------------------------------

int ItemNongSan::capmo() const {
    return at(manager().ns.data, id, "crop").capmo;
}

void ItemNongSan::setValue() {
    const NongSan& r = at(manager().ns.data, id, "crop");
    const std::string& name = vietnamese() ? r.nameVNI : r.nameENG;
    // A crop's harvest is the crop itself.
    show({.name = name,
          .picture = r.iconsanpham,
          .product = name,
          .productIcon = r.iconsanpham,
          .buyPrice = r.giamua,
          .seconds = r.time,
          .sellPrice = r.giaban,
          .level = r.capmo});
}

void ItemNongSan::btnMua() {
    Manager& m = manager();
    Scene& scene = engine_.scene();
    PrefStore& store = engine_.store();
    Node* plot = nullptr;
    // Takes the first plot, in child order, whose checktrong is false; that is the empty one.
    // Destroyed children are skipped because they can still be in the list.
    if (Node* group = scene.find("MangOdat"))
        for (const auto& child : group->children()) {
            if (child->destroyed()) continue;
            auto* o = child->get<Odat>();
            if (o && !o->checktrong) {
                plot = child.get();
                break;
            }
        }
    if (!plot) {
        // Leaves with the shop still open and nothing changed, so the player can pick something
        // else.
        if (ThongBaoController::instance) ThongBaoController::instance->ThongBaoCanvas(notice::NoEmptyPlot);
        return;
    }
    const NongSan& r = at(m.ns.data, id, "crop");
    // Close unlocks the camera, so it must run before the LockCam at the end; the other way round,
    // sowing would start with a free camera.
    if (DialogShop::instance) DialogShop::instance->Close();
    // Child 0 marks where the seed icon goes; a plot without children uses its own position.
    Node* anchor = plot->child(std::size_t{0});
    const Vec3 p = (anchor ? *anchor : *plot).position();
    if (Node* icon = iconHG.get()) {
        icon->setActive(true);
        // Only x and y follow the plot; the icon keeps its own z and with it its depth.
        icon->setPosition({p.x, p.y, icon->position().z});
        if (Node* c = icon->child(std::size_t{1}))
            if (auto* img = c->get<Image>()) {
                img->picture = r.iconsanpham;
                img->setNativeSize();
            }
        if (Label* l = labelAt(icon->child(std::size_t{2}))) l->text = "0";
    }
    if (DialogHatGiong::instance) DialogHatGiong::instance->tenOdat = plot->name();
    showMainButtons(scene, false);
    if (Node* t = tick.get()) {
        t->setActive(true);
        // The HUD's round buttons carry their icon as child 0.
        Node* ic = t->child(std::size_t{1});
        // Falls back to child 0 when child 1 is missing or carries no image, so both button
        // layouts get the crop's picture.
        if (!ic || !ic->get<Image>()) ic = t->child(std::size_t{0});
        if (ic)
            if (auto* img = ic->get<Image>()) {
                img->picture = r.iconsanpham;
                img->setNativeSize();
            }
    }
    store.setInt(keys::move(), 2);
    // Saves which crop was chosen. No coins are taken in this method; it only prepares the sowing.
    store.setInt(keys::chonhatgiong(), id);
    const Vec3 at = plot->position();
    // The view moves to the plot first and is locked last, so it stays there for the sowing.
    m.MoveCam({at.x, at.y});
    click();
    m.LockCam();
}

} // namespace farm
