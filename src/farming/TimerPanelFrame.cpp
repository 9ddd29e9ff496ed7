// The shared frame of the crop and tree timer panels.
#include "farming/TimerPanelFrame.h"

#include "core/TimerText.h"
#include "farming/ToolGrip.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"

namespace farm {

namespace {
const Color kBrown = Color::rgb(90, 55, 20);
} // namespace

TimerPanelFrame buildTimerPanelFrame(Scene& scene, const std::string& name, std::function<void()> close) {
    using ui::Anchor;
    // Its layer and order are its place in the stacking order, given when the panel registers.
    Node& root = Canvas::createWorld(scene, name, nullptr, 100.f);
    root.get<UiRect>()->sizeDelta = {kTimerPanelSize.x, kTimerPanelSize.y};

    // The frame: the name, the bar and the time in a column, the close button in its corner.
    Node& frame = ui::panel(root, timerpanel::kFrame, {kFrameSize.x, kFrameSize.y}, "svg:panel_frame");
    Label& title = ui::label(frame, "txtName", "", 30, kBrown, HAlign::Left, {kFrameSize.x - 110, 42});
    title.bold = true;
    title.minFontSize = 20;
    Node& bar = ui::panel(frame, "bar", {kFrameSize.x - 44, 28}, "svg:progress_bg");
    Image& fill = ui::image(bar, "imgFill", "svg:progress_fill", {kFrameSize.x - 44, 28});
    fill.fill = FillKind::Horizontal;
    fill.fillAmount = 0;
    fill.raycastTarget = false;
    Label& time =
        ui::label(frame, "txtTime", timerText(0), 30, kBrown, HAlign::Center, {kFrameSize.x - 44, 40});
    time.bold = true;
    LayoutGroup::arrange(frame, Axis::Vertical, 4, Padding{22, 22, 12, 12}, Align::Start, Align::Start);
    // An 84-unit touch area round a smaller cross, tucked into the top right corner.
    Button& button = ui::button(frame, "btnClose", "", {84, 84}, std::move(close));
    button.setNormalLook("", Color{1, 1, 1, 0});
    button.node().add<LayoutIgnore>();
    ui::place(button.node(), Anchor::TopRight, {4, 4});
    ui::image(button.node(), "Icon", "svg:btn_close", {52, 52}).raycastTarget = false;
    return {root, title, time, fill};
}

void arrangeTimerPanel(Node& root) {
    // The frame, then the two supplies to its right, in one row.
    LayoutGroup::arrange(root, Axis::Horizontal, 10, Padding{}, Align::Start, Align::Center);
}

Label& addSupplyIcon(Node& root, const char* nodeName, const char* countName, const std::string& picture,
                     std::function<void(const PointerEvent&)> begin,
                     std::function<void(const PointerEvent&)> drag, std::function<void()> end) {
    using ui::Anchor;
    Node& icon = ui::group(root, nodeName, {kSupplySize, kSupplySize});
    ui::image(icon, "bg", "svg:glow", {kSupplySize + 10, kSupplySize + 10}).raycastTarget = false;
    ui::image(icon, "icon", picture, {72, 72}).raycastTarget = false;
    Label& count = ui::label(icon, countName, "0", 26, Color::white(), HAlign::Center, {70, 36});
    count.bold = true;
    ui::place(count.node(), Anchor::BottomRight, {6, -6});
    auto& grip = icon.add<ToolGrip>();
    grip.onBegin = std::move(begin);
    grip.onDrag = std::move(drag);
    grip.onEnd = [end = std::move(end)](const PointerEvent&) { end(); };
    return count;
}

} // namespace farm
