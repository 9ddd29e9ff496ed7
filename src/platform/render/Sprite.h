// A picture standing in the world (or on a canvas), with layer, order, tint and mirroring.
#pragma once

#include "platform/render/Renderable.h"

namespace farm {

// The everyday drawable of structures, crops and effects. Its size is the picture's native size
// (100 picture units per world unit) times the node's world scale; a negative x scale mirrors it.
// `pivot` is the point of the picture that sits on the node's position (0.5, 0.5 the centre; the
// game's buildings use a pivot near their base).
class Sprite : public Renderable {
public:
    Sprite() = default;
    explicit Sprite(std::string pic, int drawOrder = 0) : picture(std::move(pic)) { order = drawOrder; }

    std::string picture;
    Color tint = Color::white();
    Vec2 pivot{0.5f, 0.5f};
    bool flipY = false;
    // When set, replaces the native size (picture units).
    Vec2 sizeOverride{0, 0};

    Vec2 nativeSize() const;
    // The world rectangle the picture covers (normalised; mirroring does not change it).
    RectF worldRect() const;
    void collect(DrawCollector& out) override;
};

} // namespace farm
