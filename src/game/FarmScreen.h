// The farm screen: the world on its grid, the structures of the scene, the HUD and the panels.
#pragma once

#include "core/Catalogues.h"
#include "core/NoticeTexts.h"
#include "platform/scene/Template.h"

#include <functional>
#include <string>

namespace farm {

class Engine;
class Manager;
class Node;
class Scene;

// Owns what outlives one farm scene (the content and the templates made from it) and builds the
// farm scene on an engine: the manager first (its start-up runs before any structure starts), the
// ground of the whole grid, the parent groups "MangOdat", "MangNhaMay", "MangVatNuoi",
// "MangCayLauNam", "MangTrangTri", the six starting plots "odat0".."odat5", the starting tree
// "CayTao" and factory "NhaMayBot", the tutorial's camera targets "PosHuongDan7" and
// "PosHuongDan9", and the HUD canvas "GUI2" with every button the game names. The layout values
// (grid size, free land, cell size) are the farm's, below.
class FarmScreen {
public:
    // The grid: 52 x 52 cells of 1 x 0.5 world units; the first free land is nodes 40..51 on both
    // axes, so twenty expansions of two cells fit below it.
    static constexpr int kSize = 52;
    static constexpr int kFreeMin = 40;
    static constexpr int kFreeMax = 51;

    // Loads the catalogues and notice texts under `contentDir` (ContentError / NoticeTextsError
    // on a broken file) and makes the templates.
    explicit FarmScreen(const std::string& contentDir);
    FarmScreen(Catalogues catalogues, NoticeTexts notices);
    FarmScreen(const FarmScreen&) = delete;
    FarmScreen& operator=(const FarmScreen&) = delete;

    // Replaces the engine's scene by a new farm scene and returns it; the manager starts in its
    // first frame.
    Scene& build(Engine& engine);

    // Adds the application shell (settings button and panels) to the HUD; the app sets it, since
    // the shell is a layer above the core.
    std::function<void(Engine&, Node& gui)> addShell;

    const Catalogues& catalogues() const { return catalogues_; }
    const TemplateRegistry& templates() const { return templates_; }

private:
    void makeTemplates(Engine& engine);
    void buildWorld(Engine& engine, Manager& manager);
    void buildHud(Engine& engine, Manager& manager, Node& gui);

    Catalogues catalogues_;
    NoticeTexts notices_;
    TemplateRegistry templates_;
    Engine* templatesFor_ = nullptr;
};

} // namespace farm
