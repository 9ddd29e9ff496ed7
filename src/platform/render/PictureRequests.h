// Asks the backend to make pictures and texts ready ahead of the scene that will show them.
#pragma once

#include "platform/render/Renderable.h"

#include <cstddef>
#include <vector>

namespace farm {

// Draws nothing: from the next frame on it hands `items` (pictures and texts at their place and
// size on the reference screen, as another scene will draw them) to the draw list's `nearby`
// list, kPerFrame a frame, so the backend makes them while this scene is still shown (pictures on
// its worker threads, texts a few a frame on its own) and this scene's frames stay smooth. The
// loading screen carries one for the farm's first frame.
class PictureRequests : public Renderable {
public:
    static constexpr std::size_t kPerFrame = 48;
    std::vector<DrawItem> items;
    bool handedOut() const { return next_ >= items.size(); }
    void collect(DrawCollector& out) override;

private:
    std::size_t next_ = 0;
};

} // namespace farm
