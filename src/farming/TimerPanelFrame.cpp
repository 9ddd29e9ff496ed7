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

namespace farm {

namespace {
const Color kBrown = Color::rgb(90, 55, 20);
} // namespace

TimerPanelFrame buildTimerPanelFrame(Scene& scene, const std::string& name, std::function<void()> close) {
    using ui::Anchor;
    // Its layer and order are its place in the stacking order, given when the panel registers.
    Node& root = Canvas::createWorld(scene, name, nullptr, 100.f);
    root.get<UiRect>()->sizeDelta = {440, 300};

    Node& frame = ui::panel(root, "panel", {420, 170}, "svg:panel_frame");
    ui::place(frame, Anchor::Top);
    Label& title = ui::label(frame, "txtName", "", 30, kBrown, HAlign::Center, {300, 44});
    title.bold = true;
    ui::place(title.node(), Anchor::Top, {0, -14});
    Node& bar = ui::panel(frame, "bar", {320, 30}, "svg:progress_bg");
    ui::place(bar, Anchor::Center, {0, -4});
    Image& fill = ui::image(bar, "imgFill", "svg:progress_fill", {320, 30});
    fill.fill = FillKind::Horizontal;
    fill.fillAmount = 0;
    fill.raycastTarget = false;
    Label& time = ui::label(frame, "txtTime", timerText(0), 28, kBrown, HAlign::Center, {200, 40});
    ui::place(time.node(), Anchor::Bottom, {0, 14});
    Button& button = ui::button(frame, "btnClose", "svg:btn_close", {84, 84}, std::move(close));
    ui::place(button.node(), Anchor::TopRight, {24, 24});
    return {root, title, time, fill};
}

Label& addSupplyIcon(Node& root, const char* nodeName, const char* countName, const std::string& picture,
                     float x, std::function<void(const PointerEvent&)> begin,
                     std::function<void(const PointerEvent&)> drag, std::function<void()> end) {
    using ui::Anchor;
    Node& icon = ui::group(root, nodeName, {110, 110});
    ui::place(icon, Anchor::Bottom, {x, 0});
    ui::image(icon, "bg", "svg:glow", {120, 120}).raycastTarget = false;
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
