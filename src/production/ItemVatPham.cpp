// The recipe card: its pop-up while pressed, and the drag that scrolls the list or lifts the product.
#include "production/ItemVatPham.h"

#include "platform/scene/Node.h"
#include "platform/ui/ScrollList.h"
#include "production/DialogNhaMay.h"

#include <cmath>

namespace farm {

void ItemVatPham::onPointerDown(const PointerEvent&) {
    drag_ = Drag::None;
    if (DialogNhaMay::instance) DialogNhaMay::instance->showInfo(thutu, node());
}

void ItemVatPham::onPointerDrag(const PointerEvent& e) {
    DialogNhaMay* panel = DialogNhaMay::instance;
    if (drag_ == Drag::None) {
        if (panel) panel->hideInfo();
        const Vec2 d = e.screen - e.pressScreen;
        // Upwards, towards the slots (up to about 60 degrees off straight up): the product;
        // sideways: the list.
        if (d.y > 0.5f * std::fabs(d.x)) {
            drag_ = Drag::Product;
            if (panel) panel->beginDrag(thutu, idVatPham, e.screen);
        } else {
            drag_ = Drag::Scroll;
            if (ScrollList* s = scroll.get()) s->beginDrag(e);
        }
    }
    if (drag_ == Drag::Product) {
        if (panel) panel->dragTo(e.screen);
    } else if (ScrollList* s = scroll.get()) {
        s->drag(e);
    }
}

void ItemVatPham::onPointerUp(const PointerEvent& e) {
    DialogNhaMay* panel = DialogNhaMay::instance;
    if (panel) panel->hideInfo();
    if (drag_ == Drag::Product) {
        if (panel) panel->endDrag(e.screen);
    } else if (drag_ == Drag::Scroll) {
        if (ScrollList* s = scroll.get()) s->endDrag();
    }
    drag_ = Drag::None;
}

} // namespace farm
