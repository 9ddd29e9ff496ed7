// The shop's factory card: its rising price, its labels and the purchase of a factory.
#include "shop/ItemNhaMay.h"

#include "core/Counters.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"

namespace farm {

using namespace shopcard;

// --- factories -----------------------------------------------------------------------------------

int ItemNhaMay::capmo() const {
    return at(manager().nm.data, id, "factory").capmo;
}

int ItemNhaMay::price() const {
    const NhaMay& r = at(manager().nm.data, id, "factory");
    // The count of factories owned sets the price: with giamua 500 and two already bought it is
    // 500 x (1 + 2) = 1500. Both steps saturate, so a huge count cannot wrap round to a low or
    // negative price.
    return saturatingMul(r.giamua, saturatingAdd(1, engine_.store().getInt(keys::slnhamay(id))));
}

void ItemNhaMay::setValue() {
    const NhaMay& r = at(manager().nm.data, id, "factory");
    const bool vi = vietnamese();
    const std::string name = vi ? r.nameVNI : r.nameENG;
    fitPicture(imgIcon.get(), r.iconShop, kWell);
    fitPicture(imgIcon2.get(), r.iconShop, kWell);
    setText(txtName1, name);
    setText(txtName2, name);
    setText(txtgiamua, shopNumber(price(), vi));
    setText(txtLevel, std::to_string(r.capmo));
}

void ItemNhaMay::shownAnew() {
    lockRule();
    // A purchase raises the price, so the text written by setValue goes stale; it is renewed each
    // time the card comes into sight, after the lock has been checked again.
    if (!locked()) setText(txtgiamua, shopNumber(price(), vietnamese()));
}

void ItemNhaMay::btnMua() {
    const NhaMay& r = at(manager().nm.data, id, "factory");
    PrefStore& store = engine_.store();
    // The count before the purchase gives both the price and the new factory's number, so the
    // first is number 0. The click sounds only if the purchase succeeds.
    if (buyStructure(price(), r.congtrinh, keys::names::nhamay(id, store.getInt(keys::slnhamay(id))),
                     "MangNhaMay", true))
        click();
}

} // namespace farm
