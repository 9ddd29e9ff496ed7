// The shop's decoration card: its labels and the purchase of a decoration.
#include "shop/ItemTrangTri.h"

#include "core/Keys.h"
#include "core/Manager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"

namespace farm {

using namespace shopcard;

// --- decorations ---------------------------------------------------------------------------------

int ItemTrangTri::capmo() const {
    // The base's locked() compares this level with the player's saved one, so the card opens by
    // the record its id selects.
    return at(manager().tt.data, id, "decoration").capmo;
}

void ItemTrangTri::setValue() {
    const TrangTri& r = at(manager().tt.data, id, "decoration");
    const bool vi = vietnamese();
    const std::string name = vi ? r.ten : r.name;
    fitPicture(imgIcon.get(), r.iconOpen, kWell);
    fitPicture(imgIcon2.get(), r.iconOpen, kWell);
    setText(txtName1, name);
    setText(txtName2, name);
    setText(txtgiamua, shopNumber(r.giamua, vi));
    setText(txtLevel, std::to_string(r.capmo));
}

// Does nothing until setUp has run once, as dem is still 0. After that it applies the lock again
// and, on an open card, rewrites the price in the current language.
void ItemTrangTri::shownAnew() {
    if (dem <= 0) return;
    lockRule();
    if (!locked())
        setText(txtgiamua, shopNumber(at(manager().tt.data, id, "decoration").giamua, vietnamese()));
}

void ItemTrangTri::btnMua() {
    const TrangTri& r = at(manager().tt.data, id, "decoration");
    PrefStore& store = engine_.store();
    // The name is made from the id and the saved count of this decoration. The click follows just
    // when buyStructure succeeds, and the shop closes.
    if (buyStructure(r.giamua, r.VP, keys::names::trangtri(id, store.getInt(keys::sltrangtri(id))),
                     "MangTrangTri", true))
        click();
}

} // namespace farm
