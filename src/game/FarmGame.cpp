#include "game/FarmGame.h"

#include "core/BackKey.h"
#include "core/DialogLenLV.h"
#include "core/FarmParts.h"
#include "core/Manager.h"
#include "core/Progress.h"
#include "orders/MissionProgress.h"
#include "orders/ProgressCounting.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "production/DialogNhaKho.h"
#include "shell/Loading.h"
#include "shell/btnSetting.h"
#include "world/WorldHooks.h"

namespace farm {

FarmGame::FarmGame(const std::string& contentDir) : screen_(contentDir) {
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
    // The back key closes the topmost open panel through its own close, else offers to quit.
    Node* gui = scene.find("GUI2");
    if (!gui) return;
    auto& back = gui->add<BackKey>(engine);
    back.add([] { return DialogNhaKho::instance && DialogNhaKho::instance->isOpen(); },
             [] { DialogNhaKho::instance->Close(); });
    back.add([] { return DialogLenLV::instance && DialogLenLV::instance->isOpen(); },
             [] { DialogLenLV::instance->close(); });
    if (btnSetting* s = btnSetting::instance) {
        if (Node* settings = s->DialogSetting.get())
            back.add(*settings, [] { btnSetting::instance->close(); });
        if (Node* quit = s->dialogthoatgame.get()) back.add(*quit, [] { btnSetting::instance->dong(); });
        back.whenNothingOpen = [] {
            if (btnSetting::instance) btnSetting::instance->modialogThoat();
        };
    }
}

bool FarmGame::interactive(Engine& engine) const {
    return Manager::instance && Manager::instance->started() && engine.scene().find("GUI2") != nullptr;
}

} // namespace farm
