// What a component of still ground pictures keeps between frames: its layer, made again only
// when the view or its contents change.
#pragma once

#include "platform/render/DrawList.h"

#include <functional>
#include <memory>
#include <vector>

namespace farm {

class DrawCollector;

// Used by the components that draw the ground (GroundTiles, the expansion areas' land). Each frame
// the component calls `emit`; the pictures are laid out again (`fill`, with the collector for
// toScreen) only when the camera moved or zoomed since the last time or `changed()` was called,
// and the frame gets one Layer item that stands for all of them. `fill` adds the pictures in
// view to `inView` and those within about a screen of it to `nearby` (kept ready by the backend).
class StillLayer {
public:
    using Fill = std::function<void(const DrawCollector& out, std::vector<DrawItem>& inView,
                                    std::vector<DrawItem>& nearby)>;

    // The pictures are different now: lay them out again at the next emit.
    void changed() { stale_ = true; }
    void emit(DrawCollector& out, const Fill& fill);
    // The layer as last laid out (null before the first emit).
    const std::shared_ptr<const DrawLayer>& layer() const { return layer_; }

    // Whether a screen rectangle lies within the band around the view whose pictures are kept
    // ready (half a screen on each side).
    static bool nearView(const RectF& screen);

private:
    std::shared_ptr<const DrawLayer> layer_;
    std::vector<DrawItem> nearby_; // filled at a layout, handed to the frame's list at once
    RectF view_;                   // where the unit square of the layer's space was on the screen
    bool stale_ = true;
};

} // namespace farm
