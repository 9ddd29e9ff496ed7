// The shop's fruit-tree card: its labels and the purchase of a tree.
#include "shop/ItemCayLauNam.h"

#include "core/Keys.h"
#include "core/Manager.h"
#include "farming/ItemHatGiong.h"
#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/scene/Node.h"

namespace farm {

using namespace shopcard;

// --- fruit trees ---------------------------------------------------------------------------------

int ItemCayLauNam::capmo() const {
    return at(manager().cln.data, id, "fruit tree").capmo;
}

void ItemCayLauNam::setValue() {
    const CayLauNam& r = at(manager().cln.data, id, "fruit tree");
    const bool vi = vietnamese();
    const std::string name = vi ? r.nameVNI : r.nameENG;
    fitPicture(imgIcon.get(), r.iconShop, kWell);
    fitPicture(imgIcon2.get(), r.iconShop, kWell);
    setText(txtName1, name);
    setText(txtName2, name);
    setText(txtNameProduct, vi ? r.NameVNISP : r.NameENGSP);
    setText(txtgiamua, shopNumber(r.giamua, vi));
    setText(txtTime, seedGrowthText(r.time));
    setText(txtgiaban, shopNumber(r.giaban, vi));
    setText(txtLevel, std::to_string(r.capmo));
    if (Label* l = txtNameProduct.get())
        if (Node* row = l->node().parent()) fitPicture(&rowIcon(*row), r.iconsanpham, {28, 28});
}

void ItemCayLauNam::btnMua() {
    const CayLauNam& r = at(manager().cln.data, id, "fruit tree");
    PrefStore& store = engine_.store();
    // The tree makes no click sound of its own.
    buyStructure(r.giamua, r.Cay, keys::names::caylaunam(id, store.getInt(keys::slcaylaunam(id))),
                 "MangCayLauNam", true);
}

} // namespace farm
