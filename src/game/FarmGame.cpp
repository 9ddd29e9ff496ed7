#include "game/FarmGame.h"

#include "core/FarmParts.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/PanelStack.h"
#include "core/Progress.h"
#include "orders/MissionProgress.h"
#include "orders/ProgressCounting.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "shell/Loading.h"
#include "shell/btnSetting.h"
#include "world/WorldHooks.h"

namespace farm {

FarmGame::FarmGame(const std::string& contentDir) : screen_(contentDir) {
    screen_.addShell = buildShell;
}

FarmGame::FarmGame(Catalogues catalogues, NoticeTexts notices, FarmLayout layout)
    : screen_(std::move(catalogues), std::move(notices), std::move(layout)) {
    screen_.addShell = buildShell;
}

void FarmGame::start(Engine& engine) {
    // The level-up sound goes through the settings' sound switch.
    progress::playLevelUpSound = [] {
        if (btnSetting::instance) btnSetting::instance->quaLevel();
    };
    Loading::build(engine, [this](Engine& e) { enterFarm(e); });
}

void FarmGame::enterFarm(Engine& engine) {
    Scene& scene = screen_.build(engine);
    // The counting of order goals and daily quests, which every action reports to.
    installProgressCounting(engine, screen_.catalogues());
    progress::onOrderProgress = &MissionProgress::report;
    // The panels registered with the farm's stack as they were built; the back key closes the top
    // open one. With none open it offers to quit, but not while sowing, placing or rearranging
    // ("move" other than 1): then it does nothing, and the done button ends the mode.
    if (PanelStack* stack = PanelStack::of(scene))
        stack->whenNothingOpen = [&engine] {
            if (engine.store().getInt(keys::move()) != 1) return;
            if (btnSetting::instance) btnSetting::instance->modialogThoat();
        };
}

bool FarmGame::interactive(Engine& engine) const {
    return Manager::instance && Manager::instance->started() && engine.scene().find("GUI2") != nullptr;
}

} // namespace farm
