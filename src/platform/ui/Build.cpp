// Interface builders.
#include "platform/ui/Build.h"

#include "platform/render/PictureLibrary.h"
#include "platform/scene/Scene.h"

#include <stdexcept>

namespace farm::ui {

namespace {

// Every builder goes through element(), which checks the name and size, creates the child node and
// gives it a UiRect; the builder then adds its own components and returns the one its callers go
// on with. Where {0, 0} stands for a picture's native size, sizeFor() works that out before
// element() is called. place() and stretch() rework the rectangle of an existing node and throw
// when it has none. row(), column() and scrollList() only prepare a container, so their callers
// run the layout again once the children are in.
Node& element(Node& parent, std::string name, Vec2 size) {
    if (name.empty())
        throw std::invalid_argument("interface element under \"" + parent.debugPath() + "\" needs a name");
    // Zero passes, because label() hands on {0, 0} and stretches the element afterwards.
    if (size.x < 0 || size.y < 0)
        throw std::invalid_argument("interface element \"" + parent.debugPath() + "/" + name +
                                    "\" has a negative size");
    // Both checks come before this line: a rejected call leaves no node in the tree, and the
    // messages need `name`, which is moved away here.
    Node& n = parent.scene().create(std::move(name), &parent);
    auto& r = n.add<UiRect>();
    r.sizeDelta = size;
    r.setAnchoredPosition({0, 0});
    return n;
}

// `size`, or the picture's native size when `size` is {0, 0}.
Vec2 sizeFor(const Node& parent, const std::string& name, const std::string& picture, Vec2 size) {
    // One non-zero side is enough to count as a given size: {200, 0} comes back unchanged, and
    // only {0, 0} asks the picture.
    if (size.x != 0 || size.y != 0) return size;
    Vec2 native = PictureLibrary::instance().nativeSize(picture);
    if (native.x <= 0)
        throw std::invalid_argument("interface element \"" + parent.debugPath() + "/" + name +
                                    "\": no size given and picture \"" + picture + "\" has no native size");
    return native;
}

// Shared body of row() and column(), which differ only in the axis. The settings are just stored,
// as the new node has no children to place yet.
LayoutGroup& stack(Node& parent, std::string name, Vec2 size, Axis axis, float spacing, Padding padding,
                   Align mainAlign, Align crossAlign) {
    Node& n = element(parent, std::move(name), size);
    auto& g = n.add<LayoutGroup>();
    g.axis = axis;
    g.spacing = spacing;
    g.padding = padding;
    g.mainAlign = mainAlign;
    g.crossAlign = crossAlign;
    return g;
}

} // namespace

// Gives the point as fractions of a rectangle, measured from its bottom-left corner with y up, so
// the values serve both as a pivot and as anchors.
Vec2 anchorPoint(Anchor a) {
    switch (a) {
        case Anchor::TopLeft:
            return {0, 1};
        case Anchor::Top:
            return {0.5f, 1};
        case Anchor::TopRight:
            return {1, 1};
        case Anchor::Left:
            return {0, 0.5f};
        case Anchor::Center:
            return {0.5f, 0.5f};
        case Anchor::Right:
            return {1, 0.5f};
        case Anchor::BottomLeft:
            return {0, 0};
        case Anchor::Bottom:
            return {0.5f, 0};
        case Anchor::BottomRight:
            return {1, 0};
    }
    // Reached only by a value outside the enumerators, which is treated as the centre.
    return {0.5f, 0.5f};
}

UiRect& place(Node& n, Anchor a, Vec2 offset) {
    auto* r = n.get<UiRect>();
    if (!r) throw std::invalid_argument("cannot place \"" + n.debugPath() + "\": it has no UiRect");
    // Read before the anchors change and written back as sizeDelta below, so an element that was
    // stretched keeps its present size as a fixed one.
    Vec2 size = r->size();
    Vec2 p = anchorPoint(a);
    // Children sit relative to this element's pivot: keep them where they are in the rectangle.
    Vec2 shift{(r->pivot.x - p.x) * size.x, (r->pivot.y - p.y) * size.y};
    // For example, a 100 by 40 element going from pivot {0.5, 0.5} to TopRight has a shift of
    // {-50, -20}: a child at {0, 0}, the centre, moves to {-50, -20}, which is still the centre as
    // seen from the top-right corner.
    for (auto& child : n.children()) {
        Vec3 lp = child->localPosition();
        child->setLocalPosition({lp.x + shift.x, lp.y + shift.y, lp.z});
    }
    r->pivot = p;
    r->anchorMin = r->anchorMax = p;
    r->sizeDelta = size;
    // Comes last, once the pivot, anchors and size that the offset relates to are in place.
    r->setAnchoredPosition(offset);
    return *r;
}

// A later place() on the same node ends the stretch: it brings both anchors back to one point and
// fixes the size.
UiRect& stretch(Node& n, float margin) {
    auto* r = n.get<UiRect>();
    if (!r) throw std::invalid_argument("cannot stretch \"" + n.debugPath() + "\": it has no UiRect");
    r->fillParent(margin);
    return *r;
}

Node& group(Node& parent, std::string name, Vec2 size) {
    return element(parent, std::move(name), size);
}

// The size is used as given, without sizeFor(), so {0, 0} stays {0, 0} here even with a picture.
Node& panel(Node& parent, std::string name, Vec2 size, std::string picture) {
    Node& n = element(parent, std::move(name), size);
    if (!picture.empty()) n.add<Image>(std::move(picture));
    return n;
}

Image& image(Node& parent, std::string name, std::string picture, Vec2 size) {
    // Worked out in its own statement, while `name` and `picture` still hold their text; both are
    // moved from in the next one.
    Vec2 s = sizeFor(parent, name, picture, size);
    return element(parent, std::move(name), s).add<Image>(std::move(picture));
}

Label& label(Node& parent, std::string name, std::string text, float fontSize, Color color, HAlign align,
             Vec2 size) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(fontSize > 0))
        throw std::invalid_argument("label \"" + parent.debugPath() + "/" + name +
                                    "\" needs a positive font size");
    Node& n = element(parent, std::move(name), size);
    if (size.x == 0 && size.y == 0) stretch(n);
    auto& l = n.add<Label>(std::move(text), fontSize);
    l.color = color;
    l.halign = align;
    return l;
}

Button& button(Node& parent, std::string name, std::string picture, Vec2 size,
               std::function<void()> onClick) {
    Vec2 s = sizeFor(parent, name, picture, size);
    Node& n = element(parent, std::move(name), s);
    n.add<Image>(std::move(picture));
    auto& b = n.add<Button>();
    // Needs the Image added above: the button reads its normal picture from there and derives the
    // pressed and disabled ones from it.
    b.setStatePicturesFromArt(true);
    b.onClick = std::move(onClick);
    return b;
}

Slider& slider(Node& parent, std::string name, Vec2 size, float min, float max, float value,
               bool wholeNumbers, const SliderLook& look) {
    Vec2 s = sizeFor(parent, name, look.track, size);
    Node& n = element(parent, std::move(name), s);
    if (!look.track.empty()) n.add<Image>(look.track);
    // Fill and knob stay null when the look names no picture for them, and setParts() is handed
    // those nulls.
    Image* fill = nullptr;
    // The fill is made before the knob because creation order is child order. With an empty
    // `look.fill` no node is made, and the knob becomes the first child.
    if (!look.fill.empty()) {
        Node& f = element(n, "Fill", s);
        stretch(f);
        fill = &f.add<Image>(look.fill);
        // The fill covers the whole track, so it is taken out of pointer hits to leave presses to
        // the slider beneath it.
        fill->raycastTarget = false;
    }
    UiRect* knob = nullptr;
    if (!look.knob.empty()) {
        Node& k = element(n, "Knob", sizeFor(n, "Knob", look.knob, look.knobSize));
        k.add<Image>(look.knob);
        knob = k.get<UiRect>();
    }
    auto& sl = n.add<Slider>();
    sl.setRange(min, max, false);
    sl.setWholeNumbers(wholeNumbers, false);
    // Follows the range and the whole-number mode, so the value is set with both already in force.
    sl.setValue(value, false);
    sl.setParts(fill, knob);
    return sl;
}

ScrollList& scrollList(Node& parent, std::string name, Vec2 size, Axis axis, float spacing, Padding padding) {
    Node& n = element(parent, std::move(name), size);
    auto& list = n.add<ScrollList>();
    list.axis = axis;
    list.spacing = spacing;
    list.padding = padding;
    list.createParts();
    // The content holds no items yet, so this run covers the empty list only.
    list.layout();
    return list;
}

LayoutGroup& row(Node& parent, std::string name, Vec2 size, float spacing, Padding padding, Align mainAlign,
                 Align crossAlign) {
    return stack(parent, std::move(name), size, Axis::Horizontal, spacing, padding, mainAlign, crossAlign);
}

LayoutGroup& column(Node& parent, std::string name, Vec2 size, float spacing, Padding padding,
                    Align mainAlign, Align crossAlign) {
    return stack(parent, std::move(name), size, Axis::Vertical, spacing, padding, mainAlign, crossAlign);
}

} // namespace farm::ui
