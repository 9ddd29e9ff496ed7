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
    show({.name = vi ? r.nameVNI : r.nameENG,
          .picture = r.iconShop,
          .product = vi ? r.NameVNISP : r.NameENGSP,
          .productIcon = r.iconsanpham,
          .buyPrice = r.giamua,
          .seconds = r.time,
          .sellPrice = r.giaban,
          .level = r.capmo});
}

void ItemCayLauNam::btnMua() {
    const CayLauNam& r = at(manager().cln.data, id, "fruit tree");
    PrefStore& store = engine_.store();
    // The tree makes no click sound of its own.
    buyStructure(r.giamua, r.Cay, keys::names::caylaunam(id, store.getInt(keys::slcaylaunam(id))),
                 "MangCayLauNam", true);
}

} // namespace farm
