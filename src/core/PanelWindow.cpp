// The shared window of the farm's large panels.
#include "core/PanelWindow.h"

#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/scene/Node.h"
#include "platform/ui/Build.h"

namespace farm {

namespace {
// Builds the shell of a panel as a node tree: a stretched screen canvas, in it a backdrop and a
// frame, and in the frame a header with its title label. The caller gets references into that
// tree, not ownership, so they hold only as long as the nodes live.
const Color kTitleColour = Color::rgb(255, 250, 235);
constexpr float kTitleSize = 36, kTitleSmallest = 22;
} // namespace

PanelWindow buildPanelWindow(Node& gui, const std::string& name, Vec2 frameSize, float headerWidth,
                             const std::string& title, int backdropAlpha) {
    Node& root = ui::group(gui, name, {0, 0});
    ui::stretch(root);
    root.add<Canvas>().mode = Canvas::Mode::Screen;

    // Made before the frame, so it comes earlier in tree order and the frame draws over it.
    Node& backdrop = ui::panel(root, "Backdrop", {0, 0});
    ui::stretch(backdrop);
    backdrop.add<Image>().color = Color::rgb(20, 30, 20, backdropAlpha);

    Node& frame = ui::panel(root, "Frame", frameSize, "svg:panel_frame");
    Node& header = ui::panel(frame, "Header", {headerWidth, 80}, "svg:panel_header");
    ui::place(header, ui::Anchor::Top, {0, 20});
    header.get<Image>()->raycastTarget = false;
    header.add<LayoutIgnore>(); // the frame's own contents may be a column under it
    // The label is 60 narrower than the ribbon: a header of 400 leaves 340 for the title before
    // its font shrinks from 36 towards 22.
    Label& text =
        ui::label(header, "Text", title, kTitleSize, kTitleColour, HAlign::Center, {headerWidth - 60, 60});
    text.bold = true;
    text.minFontSize = kTitleSmallest;
    return {root, backdrop, frame, text};
}

} // namespace farm
