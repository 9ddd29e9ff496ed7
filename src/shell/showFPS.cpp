// The frame-time display.
#include "shell/showFPS.h"

#include "platform/engine/Engine.h"
#include "platform/render/Label.h"
#include "platform/render/UiRect.h"
#include "platform/ui/Build.h"
#include "shell/TestResolustion.h"

#include <cstdio>

namespace farm {

showFPS* showFPS::instance = nullptr;

showFPS::~showFPS() {
    if (instance == this) instance = nullptr;
}

showFPS& showFPS::create(Engine& engine, Node& gui) {
    Node& n = ui::group(gui, "showFPS", {kReferenceWidth, kReferenceHeight});
    ui::stretch(n);
    // Child 0: the text.
    Label& text = ui::label(n, "Text", "", 28, {0, 0, 0.5f, 1}, HAlign::Left, {kReferenceWidth, 14});
    text.valign = VAlign::Top;
    ui::place(text.node(), ui::Anchor::TopLeft);
    // Hides the label's node, not the component's own, to match shown_ starting false while the
    // display node stays active.
    text.node().setActive(false);
    auto& fps = n.add<showFPS>(engine);
    fps.fpsText = text;
    return fps;
}

std::string showFPS::format(float deltaTime) {
    const float ms = deltaTime > 0 ? deltaTime * 1000.f : 0.f;
    const float fps = deltaTime > 0 ? 1.f / deltaTime : 0.f;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", static_cast<double>(ms), static_cast<double>(fps));
    return buf;
}

void showFPS::awake() {
    instance = this;
}

void showFPS::setShown(bool on) {
    shown_ = on;
    if (Label* l = fpsText.get()) l->node().setActive(on);
}

void showFPS::update(float) {
    // Uses the engine's unscaled frame time rather than the passed one. It runs while hidden too,
    // so the figure has usually settled by the time it is shown. From 0, a first frame of 16.7 ms
    // gives 1.67 ms, and about 22 steady frames reach 90 percent.
    deltaTime += (engine_.clock().unscaledDeltaTime() - deltaTime) * 0.1f;
}

void showFPS::lateUpdate(float) {
    Label* l = fpsText.get();
    if (!shown_ || !l) return;
    // Device pixels as the game measured them, then canvas units: the reference screen's 720
    // units span the viewport's height in pixels.
    const int w = static_cast<int>(engine_.screenWidth), h = static_cast<int>(engine_.screenHeight);
    float viewportPixels = static_cast<float>(h);
    // A started fit is preferred and keeps the size it was made for; without one, the fit is
    // worked out from the current screen.
    if (TestResolustion* fit = TestResolustion::instance)
        viewportPixels = fit->pixelRect().h;
    else
        viewportPixels = TestResolustion::fit(float(w), float(h)).pixels(float(w), float(h)).h;
    // On a 1024 by 768 screen the viewport is 576 pixels high, so a pixel is 720 / 576 = 1.25
    // units and the font is 76 * 1.25 = 95.
    const float unitsPerPixel = viewportPixels > 0 ? kReferenceHeight / viewportPixels : 1.f;
    if (auto* r = l->node().get<UiRect>()) {
        r->setSize({static_cast<float>(w) * unitsPerPixel, static_cast<float>(h * 2 / 100) * unitsPerPixel});
        // Placed again after the resize so that the box stays anchored at the top left.
        ui::place(l->node(), ui::Anchor::TopLeft);
    }
    const float font = static_cast<float>(h * 10 / 100) * unitsPerPixel;
    // A screen under 10 pixels high gives 0 in the integer division, so the size falls back to 1.
    l->fontSize = font > 0 ? font : 1.f;
    l->text = format(deltaTime);
}

} // namespace farm
