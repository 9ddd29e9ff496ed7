// A recipe card of the production panel: pressed it shows the recipe, dragged up it orders it.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace farm {

class ScrollList;

// On each card "ItemVP<i>" of the production panel's recipe list. A press shows the recipe's
// pop-up until the release. A drag that starts sideways scrolls the list; one that starts upwards
// lifts the product's icon out of the card, and the panel carries it to the drop zone.
class ItemVatPham : public Component {
public:
    // --- fields, in the game's order ---
    int thutu = 0;
    int idVatPham = 0;
    int idNhaMay = 0;
    Ref<ScrollList> scroll;

    bool wantsPointer() const override { return true; }
    bool wantsDrag() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

private:
    enum class Drag { None, Scroll, Product };
    Drag drag_ = Drag::None;
};

} // namespace farm
