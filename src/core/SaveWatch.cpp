// Polling the store for failing saves and showing the notice.
#include "core/SaveWatch.h"

#include "core/NoticeTexts.h"
#include "core/ThongBaoController.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"

namespace farm {

SaveWatch& SaveWatch::create(Engine& engine, Scene& scene) {
    return scene.create(kNodeName).add<SaveWatch>(engine);
}

void SaveWatch::update(float) {
    if (!engine_.store().savingFails()) {
        told_ = false;
        return;
    }
    // Without the notice service yet, the next frame tells.
    if (told_ || !ThongBaoController::instance) return;
    ThongBaoController::instance->ThongBaoCanvas(notice::CannotSave);
    told_ = true;
}

} // namespace farm
