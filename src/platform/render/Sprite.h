// A picture standing in the world (or on a canvas), with layer, order, tint and mirroring.
#pragma once

#include "platform/render/Renderable.h"

#include <string>
#include <type_traits>
#include <utility>

namespace farm {

class Sprite;

namespace sprite_detail {
// Tells the sprite's node that where its picture lies has changed (Node::touchBounds).
void touch(Sprite& owner);

// A field of a sprite that decides where its picture lies (its name, pivot, size): it reads as
// the plain value, and setting it tells the node, so the draw list builder's remembered bounds
// of a still subtree are made again.
template <class T> class Watched : public T {
public:
    Watched(Sprite& owner, T value) : T(std::move(value)), owner_(&owner) {}
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched& o) { return *this = static_cast<const T&>(o); }
    Watched& operator=(const T& v) {
        T::operator=(v);
        touch(*owner_);
        return *this;
    }
    Watched& operator=(T&& v) {
        T::operator=(std::move(v));
        touch(*owner_);
        return *this;
    }
    template <class U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, T> && !std::is_same_v<std::remove_cvref_t<U>, Watched> &&
             std::is_assignable_v<T&, U&&>) Watched&
    operator=(U&& v) {
        T::operator=(std::forward<U>(v));
        touch(*owner_);
        return *this;
    }

private:
    Sprite* owner_;
};
} // namespace sprite_detail

// The everyday drawable of structures, crops and effects. Its size is the picture's native size
// (100 picture units per world unit) times the node's world scale; a negative x scale mirrors it.
// `pivot` is the point of the picture that sits on the node's position (0.5, 0.5 the centre; the
// game's buildings use a pivot near their base).
class Sprite : public Renderable {
public:
    using KindOwner = Sprite;
    static constexpr std::uint32_t kKind = kind::Sprite;
    Sprite() { addKind(kKind); }
    explicit Sprite(std::string pic, int drawOrder = 0) : picture(*this, std::move(pic)) {
        order = drawOrder;
        addKind(kKind);
    }

    sprite_detail::Watched<std::string> picture{*this, {}};
    Color tint = Color::white();
    sprite_detail::Watched<Vec2> pivot{*this, {0.5f, 0.5f}};
    bool flipY = false;
    // When set, replaces the native size (picture units).
    sprite_detail::Watched<Vec2> sizeOverride{*this, {0, 0}};

    Vec2 nativeSize() const;
    // Forgets every sprite's remembered native size when the pictures may have changed (the
    // library was pointed at another art directory); the draw list builder asks once a frame.
    static void checkPictureSizes();
    // The world rectangle the picture covers (normalised; mirroring does not change it).
    RectF worldRect() const;
    // The same for the node at world `position` and `scale`, with the remembered native size.
    RectF worldRectAt(Vec3 position, Vec3 scale);
    void collect(DrawCollector& out) override;

private:
    friend void sprite_detail::touch(Sprite& owner);
    // The native size of the picture, remembered so a still sprite does not look its picture up
    // every frame; valid while `sizeEpoch_` is the current one. Setting the picture (like every
    // watched field, by assignment) forgets it.
    Vec2 drawnNativeSize();
    Vec2 size_{};
    std::uint64_t sizeEpoch_ = 0;
};

} // namespace farm
