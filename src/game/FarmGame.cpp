#include "game/FarmGame.h"

#include "core/FarmParts.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/PanelStack.h"
#include "core/Progress.h"
#include "orders/MissionProgress.h"
#include "orders/ProgressCounting.h"
#include "platform/ads/OfflineRewardedVideo.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "shell/Loading.h"
#include "shell/MobileRewardAd.h"
#include "shell/MyAdvertisement.h"
#include "shell/btnSetting.h"

namespace farm {

FarmGame::FarmGame(const std::string& contentDir) : screen_(contentDir) {
    screen_.addShell = buildShell;
}

FarmGame::FarmGame(Catalogues catalogues, NoticeTexts notices, FarmLayout layout)
    : screen_(std::move(catalogues), std::move(notices), std::move(layout)) {
    screen_.addShell = buildShell;
}

FarmGame::~FarmGame() {
    videoLoader_.reset();
    if (MyAdvertisement::host() == &host()) MyAdvertisement::setHost(nullptr);
}

void FarmGame::start(Engine& engine) {
    // The video loader lives as long as the game: the loading screen and every farm scene after
    // it are built on the same engine, and a video watched across a rebuild still pays.
    MyAdvertisement::setHost(&host());
    videoLoader_.reset();
    std::unique_ptr<ads::RewardedVideo> video =
        ads_.makeVideo ? ads_.makeVideo(engine)
                       : std::make_unique<ads::OfflineRewardedVideo>(engine, ads_.network);
    videoLoader_ = std::make_unique<MobileRewardAd>(engine, std::move(video), ads_.adUnitId);
    videoLoader_->start();
    // On a screen wider or taller than the 16:9 view, the bars beside it show more of the garden,
    // a little darker than the farm so the view stands out.
    engine.setBars("svg:bars_backdrop", Color::rgb(205, 215, 205));
    Loading& loading = Loading::build(engine, [this](Engine& e) { enterFarm(e); });
    if (preparePictures_)
        loading.farmPictures = [this](Engine& e) {
            return screen_.firstPictures(e, [this](Engine& aside) { enterFarm(aside); });
        };
}

void FarmGame::enterFarm(Engine& engine) {
    Scene& scene = screen_.build(engine);
    // The counting of order goals and daily quests, which every action reports to.
    installProgressCounting(engine, screen_.catalogues());
    // The level-up sound goes through the settings' sound switch.
    if (Node* settings = btnSetting::instance ? &btnSetting::instance->node() : nullptr)
        engine.news().subscribe<progress::LevelUpSoundWanted>(*settings,
                                                              [](const progress::LevelUpSoundWanted&) {
                                                                  if (btnSetting::instance)
                                                                      btnSetting::instance->quaLevel();
                                                              });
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
