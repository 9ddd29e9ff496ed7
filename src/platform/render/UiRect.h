// The rectangle of an interface element: size, pivot and anchors inside its parent's rectangle.
#pragma once

#include "platform/render/DrawList.h"
#include "platform/scene/Component.h"

namespace farm {

class Camera;
class Canvas;

// Where an interface element is and how big. The node's local position is the pivot's place
// relative to the parent's pivot; anchors say where in the parent's rectangle the element hangs
// and, when min and max differ, stretch its size with the parent (size = parent size * (max - min)
// + sizeDelta). Anchored positions are turned into the local position when set, so tweens move
// the node as usual; the reference screen never changes size, so stretched sizes stay right.
class UiRect : public Component {
public:
    using KindOwner = UiRect;
    static constexpr std::uint32_t kKind = kind::UiRect;
    UiRect() { addKind(kKind); }
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    Vec2 size() const;
    void setSize(Vec2 s);
    void setAnchors(Vec2 min, Vec2 max);
    // The pivot's offset from the anchor point, as layout code thinks of it.
    void setAnchoredPosition(Vec2 p);
    Vec2 anchoredPosition() const;
    // Stretches over the whole parent with a margin on every side.
    void fillParent(float margin = 0);

    // Rectangle relative to the node's position, before scale.
    RectF localRect() const;
    // Rectangle in the canvas space (reference units for a screen canvas, world units otherwise).
    RectF spaceRect() const;
    // Rectangle on the reference screen; `camera` is needed for world canvases.
    RectF screenRect(const Camera* camera) const;
    // A reference-screen point in this element's local frame (origin at the pivot, unscaled);
    // returns whether the point lies inside the rectangle.
    bool screenPointToLocal(Vec2 screen, const Camera* camera, Vec2& local) const;

    Canvas* canvas() const;

private:
    Vec2 anchorReference() const; // the anchor point relative to the parent's pivot
};

} // namespace farm
