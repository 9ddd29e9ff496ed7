// An interface picture with a fill fraction: icons, panel frames, progress bars, radial timers.
#pragma once

#include "platform/render/Renderable.h"

namespace farm {

// Draws its picture over the element's UiRect. `fillAmount` (0..1) cuts it horizontally,
// vertically or radially, which is how bars and timers show progress. `raycastTarget` says
// whether it catches the pointer (an image that only decorates lets presses through).
class Image : public Renderable {
public:
    using KindOwner = Image;
    static constexpr std::uint32_t kKind = kind::Image;
    Image() { addKind(kKind); }
    explicit Image(std::string pic) : picture(std::move(pic)) { addKind(kKind); }

    std::string picture; // empty: a solid rectangle of `color`
    Color color = Color::white();
    FillKind fill = FillKind::None;
    float fillAmount = 1;
    bool fillFromEnd = false;
    bool raycastTarget = true;
    bool preserveAspect = false;

    Vec2 nativeSize() const;
    // Sizes the element's rectangle to the picture's native size.
    void setNativeSize();
    void collect(DrawCollector& out) override;
};

} // namespace farm
