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
    if (minFontSize > 0) item.minFontSize = out.toScreenLength(std::min(minFontSize, fontSize) * scale);
    if (auto* r = node().get<UiRect>()) {
        item.rect = out.toScreen(r->spaceRect());
    } else {
        Vec3 p = node().position();
        item.rect = out.toScreen({p.x, p.y, 0, 0});
    }
    if (item.fontSize < 1) return;
    if (outline.a > 0) {
        // Eight copies in the rim's colour around the text: the same words at the same size, so
        // the backend draws them from the one texture it keeps for the text.
        const float w = out.toScreenLength(outlineWidth * scale);
        constexpr float kDiagonal = 0.7071f;
        const Vec2 around[] = {{1, 0},
                               {-1, 0},
                               {0, 1},
                               {0, -1},
                               {kDiagonal, kDiagonal},
                               {-kDiagonal, kDiagonal},
                               {kDiagonal, -kDiagonal},
                               {-kDiagonal, -kDiagonal}};
        for (Vec2 d : around) {
            DrawItem rim = item;
            rim.tint = outline;
            rim.silhouette = true;
            rim.rect.x += d.x * w;
            rim.rect.y += d.y * w;
            out.add(std::move(rim));
        }
    }
    out.add(std::move(item));
}

} // namespace farm
