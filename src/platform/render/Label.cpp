// Label drawing.
#include "platform/render/Label.h"

#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"

#include <cmath>

namespace farm {

void Label::collect(DrawCollector& out) {
    if (text.empty() || color.a <= 0) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text = text;
    item.tint = color;
    item.bold = bold;
    item.halign = halign;
    item.valign = valign;
    item.wrap = wrap;
    float scale = std::fabs(node().lossyScale().y);
    item.fontSize = out.toScreenLength(fontSize * scale);
    if (auto* r = node().get<UiRect>()) {
        item.rect = out.toScreen(r->spaceRect());
    } else {
        Vec3 p = node().position();
        item.rect = out.toScreen({p.x, p.y, 0, 0});
    }
    if (item.fontSize < 1) return;
    out.add(std::move(item));
}

} // namespace farm
