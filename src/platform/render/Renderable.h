// The base of every component that puts something in the frame's draw list.
#pragma once

#include "platform/render/DrawList.h"
#include "platform/scene/Component.h"

#include <string>

namespace farm {

class Camera;
class Canvas;

// Handed to each renderable while the draw list is built: converts rectangles of the item's
// space (world units, or reference units under a screen canvas) to the reference screen and
// collects the items with their sort key.
class DrawCollector {
public:
    DrawCollector(DrawList& out, const Camera* camera) : out_(out), camera_(camera) {}

    // Converts a rectangle of the current space; a negative width or height (mirrored scale)
    // is normalised and reported through `flipX`/`flipY`.
    RectF toScreen(RectF spaceRect, bool* flipX = nullptr, bool* flipY = nullptr) const;
    float toScreenLength(float spaceLength) const;
    // Whether a screen rectangle could be seen; items outside are skipped.
    static bool visible(const RectF& screen);
    void add(DrawItem item);
    // A picture just outside the view, to be kept ready (DrawList::nearby); not drawn.
    void addNearby(DrawItem item) { out_.nearby.push_back(std::move(item)); }

    const Camera* camera() const { return camera_; }
    bool inScreenSpace() const { return screenSpace_; }
    // The world position and scale of the node being collected (Node::position, lossyScale),
    // carried down the builder's walk so no renderable climbs its parents for them.
    Vec3 nodePosition() const { return nodePosition_; }
    Vec3 nodeScale() const { return nodeScale_; }

private:
    friend class DrawListBuilder;
    struct Keyed {
        int space, layer, order;
        long tree;
        int sub;
        std::uint32_t index; // into the list's items, in the order they were added
    };
    DrawList& out_;
    const Camera* camera_;
    bool screenSpace_ = false;
    int space_ = 0, layer_ = 0, order_ = 0;
    long tree_ = 0;
    int sub_ = 0;
    Vec3 nodePosition_, nodeScale_{1, 1, 1};
    bool clip_ = false;
    RectF clipRect_;
    std::vector<Keyed> keyed_;
};

// Implemented by Sprite, Label, Image, particle emitters and the like.
class Renderable : public Component {
public:
    using KindOwner = Renderable;
    static constexpr std::uint32_t kKind = kind::Renderable;
    Renderable() { addKind(kKind); }
    // Sprites sort by layer ("Default" below "canvas"), then order, then tree order. Interface
    // elements take their canvas's layer and order and keep tree order inside it.
    std::string layer = "Default";
    int order = 0;

    virtual void collect(DrawCollector& out) = 0;
    static int layerIndex(const std::string& layer);
};

// Marks a subtree whose drawing is cut to this node's UiRect (a scroll list's viewport).
class ClipRect : public Component {
public:
    using KindOwner = ClipRect;
    static constexpr std::uint32_t kKind = kind::ClipRect;
    ClipRect() { addKind(kKind); }
};

} // namespace farm
