// Scroll list layout, dragging and gliding.
#include "platform/ui/ScrollList.h"

#include "platform/render/Renderable.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerSpace.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace farm {

namespace {
constexpr float kStopSpeed = 1.f; // reference units per second; slower glides end
}

void ScrollList::setParts(Node& viewport, Node& content) {
    if (content.parent() != &viewport)
        throw std::invalid_argument("scroll list \"" + node().debugPath() + "\": content \"" +
                                    content.debugPath() + "\" is not a child of the viewport \"" +
                                    viewport.debugPath() + "\"");
    if (!viewport.get<UiRect>() || !content.get<UiRect>())
        throw std::invalid_argument("scroll list \"" + node().debugPath() +
                                    "\": viewport and content need a UiRect");
    viewport_.reset(&viewport);
    content_.reset(&content);
    placeContent();
}

void ScrollList::createParts() {
    if (!node().get<UiRect>())
        throw std::logic_error("scroll list \"" + node().debugPath() + "\" needs a UiRect before its parts");
    Scene& s = scene();
    Node& vp = s.create("Viewport", &node());
    vp.add<UiRect>().fillParent();
    vp.add<ClipRect>();
    Node& content = s.create("Content", &vp);
    content.add<UiRect>();
    setParts(vp, content);
}

UiRect& ScrollList::rectOf(const Ref<Node>& n, const char* what) const {
    Node* p = n.get();
    if (!p) throw std::logic_error("scroll list \"" + node().debugPath() + "\" has no " + what);
    return *p->get<UiRect>();
}

Node& ScrollList::viewport() const {
    return rectOf(viewport_, "viewport").node();
}
Node& ScrollList::content() const {
    return rectOf(content_, "content").node();
}

float ScrollList::contentLength() const {
    Vec2 s = rectOf(content_, "content").size();
    return axis == Axis::Vertical ? s.y : s.x;
}

float ScrollList::viewportLength() const {
    Vec2 s = rectOf(viewport_, "viewport").size();
    return axis == Axis::Vertical ? s.y : s.x;
}

float ScrollList::maxOffset() const {
    return std::max(0.f, contentLength() - viewportLength());
}

void ScrollList::layout() {
    UiRect& c = rectOf(content_, "content");
    const bool vertical = axis == Axis::Vertical;
    // The content hangs from the viewport's start edge and stretches across it.
    c.pivot = vertical ? Vec2{0.5f, 1} : Vec2{0, 0.5f};
    c.anchorMin = vertical ? Vec2{0, 1} : Vec2{0, 0};
    c.anchorMax = vertical ? Vec2{1, 1} : Vec2{0, 1};
    float length = LayoutGroup::measureGrid(c.node(), axis, perLine, spacing, padding);
    c.sizeDelta = vertical ? Vec2{0, length} : Vec2{length, 0};
    LayoutGroup::arrangeGrid(c.node(), axis, perLine, spacing, padding, Align::Start, crossAlign);
    offset_ = std::clamp(offset_, 0.f, maxOffset());
    placeContent();
}

void ScrollList::placeContent() {
    UiRect& c = rectOf(content_, "content");
    c.setAnchoredPosition(axis == Axis::Vertical ? Vec2{0, offset_} : Vec2{-offset_, 0});
}

void ScrollList::setContentOffset(float offset) {
    if (std::isnan(offset)) throw std::invalid_argument("scroll offset is NaN");
    offset_ = std::clamp(offset, 0.f, maxOffset());
    placeContent();
}

void ScrollList::scrollTo(std::size_t index) {
    Node& c = content();
    Node* item = c.child(index);
    if (!item)
        throw std::out_of_range("scroll list \"" + node().debugPath() + "\": no item " +
                                std::to_string(index) + " (it has " + std::to_string(c.childCount()) + ")");
    auto* r = item->get<UiRect>();
    if (!r) throw std::invalid_argument("scroll list item \"" + item->debugPath() + "\" has no UiRect");
    // The item's start edge, measured from the content's start edge (its pivot), less the padding
    // that the first item keeps too. Grid items sit at their line's start edge, so this is also
    // where the item's line starts.
    RectF lr = r->localRect();
    Vec3 p = item->localPosition();
    float fromStart = axis == Axis::Vertical ? -(p.y + lr.y + lr.h) - padding.top : p.x + lr.x - padding.left;
    velocity_ = 0;
    setContentOffset(fromStart);
}

float ScrollList::moveAlongAxis(Vec2 localDelta) const {
    // Dragging up shows what lies below in a column; dragging left shows what lies right in a row.
    return axis == Axis::Vertical ? localDelta.y : -localDelta.x;
}

void ScrollList::beginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = 0;
    frameStart_ = offset_;
    // The press that began on an item's button is a scroll now: drop its pressed look.
    scene().walk(content(), true, [](Node& n) {
        if (auto* b = n.get<Button>()) b->cancelPress();
        return true;
    });
}

void ScrollList::drag(const PointerEvent& e) {
    if (!dragging_) beginDrag(e);
    setContentOffset(offset_ + moveAlongAxis(pointerDeltaToLocal(viewport(), e)));
}

void ScrollList::endDrag() {
    dragging_ = false;
}

void ScrollList::onPointerDown(const PointerEvent&) {
    velocity_ = 0; // a press on a gliding list catches it
}

void ScrollList::onPointerDrag(const PointerEvent& e) {
    drag(e);
}

void ScrollList::onPointerUp(const PointerEvent&) {
    endDrag();
}

void ScrollList::update(float dt) {
    if (dt <= 0 || !content_.get() || !viewport_.get()) return;
    if (dragging_) {
        // Smoothed speed of the last frames, so the glide after release matches the finger.
        float frameSpeed = (offset_ - frameStart_) / dt;
        velocity_ += (frameSpeed - velocity_) * std::min(1.f, dt * 10);
        frameStart_ = offset_;
        return;
    }
    if (!inertia) velocity_ = 0;
    if (velocity_ == 0) return;
    float before = offset_;
    setContentOffset(offset_ + velocity_ * dt);
    velocity_ *= std::pow(decelerationRate, dt);
    bool atEnd = offset_ == before || offset_ <= 0 || offset_ >= maxOffset();
    if (std::fabs(velocity_) < kStopSpeed || atEnd) velocity_ = 0;
}

} // namespace farm
