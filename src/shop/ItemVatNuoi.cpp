// The shop's animal card and add-animal card: their labels and what buying does.
#include "shop/ItemVatNuoi.h"

#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/ThongBaoController.h"
#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Build.h"
#include "shop/DialogShop.h"
#include "world/MoveObject.h"

namespace farm {

using ui::Anchor;
using namespace shopcard;

// --- animals -------------------------------------------------------------------------------------

int ItemVatNuoi::capmo() const {
    // The add-animal card reads record 1 whatever its own id is, as do its labels and its picture
    // in btnMua; change all three together.
    return at(manager().vn.data, isVatNuoi ? 1 : id, "animal").capmo;
}

void ItemVatNuoi::setValue() {
    if (isVatNuoi) {
        setValueVatNuoi();
        return;
    }
    const Manager& m = manager();
    const VatNuoi& r = at(m.vn.data, id, "animal");
    const bool vi = vietnamese();
    const std::string name = vi ? r.nameVNI : r.nameENG;
    fitPicture(imgIcon.get(), r.iconchuong, kWell);
    fitPicture(imgIcon2.get(), r.iconchuong, kWell);
    setText(txtName1, name);
    setText(txtName2, name);
    setText(txtNameProduct, vi ? r.NameVNISP : r.NameENGSP);
    setText(txtgiamua, shopNumber(r.giamua, vi));
    setText(txtLevel, std::to_string(r.capmo));
    // The feed id indexes the crop list directly, so it is checked against both ends first. With
    // an id of -1 the feed row keeps its empty value and picture.
    if (r.idthucan >= 0 && static_cast<std::size_t>(r.idthucan) < m.ns.data.size()) {
        const NongSan& feed = m.ns.data[static_cast<std::size_t>(r.idthucan)];
        setText(txtNameFood, vi ? feed.nameVNI : feed.nameENG);
        if (Label* l = txtNameFood.get())
            if (Node* row = l->node().parent()) fitPicture(&rowIcon(*row), feed.iconsanpham, kRowIcon);
    }
    // The row is reached as the parent of its value label, so the label has to stay a direct child
    // of the row.
    if (Label* l = txtNameProduct.get())
        if (Node* row = l->node().parent()) fitPicture(&rowIcon(*row), r.iconsanpham, kRowIcon);
}

void ItemVatNuoi::setValueVatNuoi() {
    const VatNuoi& r = at(manager().vn.data, 1, "animal");
    const Texts& t = texts(vietnamese());
    fitPicture(imgIcon.get(), r.iconvatnuoi, kWell);
    fitPicture(imgIcon2.get(), r.iconvatnuoi, kWell);
    setText(txtName1, t.chicken);
    setText(txtName2, t.chicken);
    setText(txtNameProduct, t.chickenInfo);
    setText(txtgiamua, shopNumber(kAddAnimalPrice, vietnamese()));
    setText(txtLevel, std::to_string(r.capmo));
    // This card names no feed, so the whole row is hidden and its space goes to the text above.
    if (Label* food = txtNameFood.get())
        if (Node* row = food->node().parent()) row->setActive(false);
    // The product row becomes one wrapped line of text across the face.
    if (Label* l = txtNameProduct.get()) {
        Node* row = l->node().parent();
        if (row) {
            // Children 0 and 2 are the row's caption and picture; child 1, the value label, stays
            // to carry the text.
            for (std::size_t k : {std::size_t{0}, std::size_t{2}})
                if (Node* c = row->child(k)) c->setActive(false);
        }
        l->wrap = true;
        l->minFontSize = 17;
        l->halign = HAlign::Center;
        if (auto* rect = l->node().get<UiRect>()) {
            // The label grows from 68 by 32 to 186 by 92 and hangs from the row's top, running
            // down past the row into the space of the hidden feed row.
            rect->setSize({186, 92});
            ui::place(l->node(), Anchor::Top);
        }
    }
}

void ItemVatNuoi::btnMua() {
    Manager& m = manager();
    PrefStore& store = engine_.store();
    // The key's presence marks a running tutorial; its value, read further down, is the step.
    const bool tutorial = store.has(keys::huongdan());
    if (isVatNuoi) {
        // Adding animals is refused without a notice during the tutorial, before any mode or
        // button is changed.
        if (tutorial) return;
        Scene& scene = engine_.scene();
        if (Node* t = tick.get()) {
            t->setActive(true);
            Node* ic = t->child(std::size_t{1});
            // The picture is expected in the marker's second child; when that has no Image, the
            // first is tried.
            if (!ic || !ic->get<Image>()) ic = t->child(std::size_t{0});
            if (ic)
                if (auto* img = ic->get<Image>()) {
                    img->picture = at(m.vn.data, 1, "animal").iconvatnuoi;
                    img->setNativeSize();
                }
        }
        showMainButtons(scene, false);
        // Tapping a pen now adds an animal to it; the pen charges kAddAnimalPrice for each.
        store.setInt(keys::move(), 3);
        if (DialogShop::instance) DialogShop::instance->Close();
        return;
    }
    const VatNuoi& r = at(m.vn.data, id, "animal");
    const std::string name = keys::names::chuong(id, store.getInt(keys::slchuong(id)));
    if (!tutorial) {
        if (buyStructure(r.giamua, r.chuong, name, "MangVatNuoi", true)) click();
        return;
    }
    // buyStructure makes this check too, but here it comes before the step check, so a player
    // short of coins gets the notice at any tutorial step.
    if (store.getInt(keys::coin()) < r.giamua) {
        if (ThongBaoController::instance)
            ThongBaoController::instance->ThongBaoCanvas(notice::NotEnoughCoins);
        return;
    }
    const int step = store.getInt(keys::huongdan());
    // The tutorial accepts two purchases: animal 0 at step 2 and animal 1 at step 7. Any other
    // pair, such as animal 1 at step 2, is ignored.
    if (!((step == 2 && id == 0) || (step == 7 && id == 1))) return;
    // The shop is left open by this call because the tutorial closes it through CloseKhiHD below.
    if (!buyStructure(r.giamua, r.chuong, name, "MangVatNuoi", false)) return;
    click();
    if (DialogShop::instance) DialogShop::instance->CloseKhiHD();
    if (Node* yes = engine_.scene().findPath("DialogMove/0/0")) m.ShowBanTayCanvas(*yes);
}

} // namespace farm
