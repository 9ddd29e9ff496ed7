/*
 * Restores the camera's position and zoom from the store, then compares the view with the last
 * saved values after each frame's updates and writes what changed. Position and zoom are saved
 * separately. The slider follows the camera here, whatever moved it.
 */
#include "demo/DemoCamera.h"

#include "demo/DemoKeys.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Label.h"
#include "platform/scene/Node.h"
#include "platform/ui/Slider.h"

#include <cmath>

namespace farm {

float DemoCamera::sliderValue(float size, float minSize, float maxSize) {
    if (maxSize <= minSize) return 0;
    // With limits 2 and 10, size 4 gives (10 - 4) / 8 * 100 = 75. Rounding makes orthoSizeFor only
    // an approximate inverse.
    return std::round((maxSize - size) / (maxSize - minSize) * 100.f);
}

float DemoCamera::orthoSizeFor(float value, float minSize, float maxSize) {
    return maxSize - (maxSize - minSize) * value / 100.f;
}

void DemoCamera::start() {
    auto* cam = node().get<Camera>();
    auto& store = engine_.store();
    // The x key vouches for y too, since lateUpdate writes them together.
    if (store.has(demo::keys::cameraX())) {
        Vec3 p = node().position();
        node().setPosition(
            {store.getFloat(demo::keys::cameraX()), store.getFloat(demo::keys::cameraY()), p.z});
    }
    if (cam && store.has(demo::keys::cameraSize()))
        cam->setOrthoSize(store.getFloat(demo::keys::cameraSize()));
    // Clamping follows both restores, and the saved values are taken after it, so the clamped view
    // is the baseline for later changes.
    if (cam) cam->clampToBounds();
    Vec3 p = node().position();
    savedX_ = p.x;
    savedY_ = p.y;
    savedSize_ = cam ? cam->orthoSize : 0;
}

void DemoCamera::lateUpdate(float) {
    auto* cam = node().get<Camera>();
    if (!cam) return;
    Vec3 p = node().position();
    auto& store = engine_.store();
    // Measured from the last saved position, so slow drift adds up until it is saved.
    if (std::abs(p.x - savedX_) > 1e-4f || std::abs(p.y - savedY_) > 1e-4f) {
        savedX_ = p.x;
        savedY_ = p.y;
        store.setFloat(demo::keys::cameraX(), p.x);
        store.setFloat(demo::keys::cameraY(), p.y);
    }
    if (std::abs(cam->orthoSize - savedSize_) > 1e-4f) {
        savedSize_ = cam->orthoSize;
        store.setFloat(demo::keys::cameraSize(), cam->orthoSize);
    }
    if (auto* s = slider_.get()) {
        float v = sliderValue(cam->orthoSize, cam->minOrthoSize, cam->maxOrthoSize);
        if (v != s->value()) s->setValue(v, false);
        if (auto* l = label_.get()) l->text = caption_ + ": " + std::to_string(static_cast<int>(s->value()));
    }
}

} // namespace farm
