// The farm screen: the world on its grid, the structures of the scene, the HUD and the panels.
#pragma once

#include "core/Catalogues.h"
#include "core/NoticeTexts.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Template.h"
#include "world/FarmLayout.h"

#include <functional>
#include <string>
#include <vector>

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
// "PosHuongDan9", the HUD canvas "GUI2" with every button the game names, the panels (each
// registered with the scene's PanelStack, on the node "PanelStack", as it is built) and the
// notices' own canvas "GUINotice", which nothing hides. Where things stand
// (the grid, the structures, obstacles, scenery, expansion areas and the camera) is the farm
// layout's, content/layout/farm.json.
class FarmScreen {
public:
    // The shipped layout's first free land, nodes 40..51 on both axes (tests compare with it).
    static constexpr int kFreeMin = 40;
    static constexpr int kFreeMax = 51;

    // Loads the catalogues, notice texts and farm layout under `contentDir` (ContentError /
    // NoticeTextsError / LayoutError on a broken file) and makes the templates.
    explicit FarmScreen(const std::string& contentDir);
    // Without a layout the farm has no land: no grid, no starting structures (panel tests).
    FarmScreen(Catalogues catalogues, NoticeTexts notices, FarmLayout layout = {});
    FarmScreen(const FarmScreen&) = delete;
    FarmScreen& operator=(const FarmScreen&) = delete;

    // Replaces the engine's scene by a new farm scene and returns it; the manager starts in its
    // first frame.
    Scene& build(Engine& engine);

    // What the farm built on `engine`'s saved game would draw in its first frames, found without
    // touching it: the farm is built aside (by `enter`, the game's own hand-over, else build) on
    // an engine of its own (a copy of the saved keys, the same moment, screen size and random
    // state, its log dropped) and run until its pictures to make ahead are handed out; then it
    // is gone. The pictures come flat (a still layer's one by one) with the
    // texts, each at its place and size on the reference screen; the loading screen has them
    // made while its bar runs, so the farm's first frame makes nothing.
    std::vector<DrawItem> firstPictures(Engine& engine, const std::function<void(Engine&)>& enter = {});

    // Adds the application shell (settings button and panels) to the HUD; the app sets it, since
    // the shell is a layer above the core.
    std::function<void(Engine&, Node& gui)> addShell;

    const Catalogues& catalogues() const { return catalogues_; }
    const TemplateRegistry& templates() const { return templates_; }
    const FarmLayout& layout() const { return layout_; }
    // The numbers of the notices shown on the screens this built, newest last (scenarios and
    // tests check them; a rebuild carries the record on).
    const std::vector<int>& shownNotices() const { return shownNotices_; }

private:
    void makeTemplates(Engine& engine);
    void buildWorld(Engine& engine, Manager& manager);
    void buildHud(Engine& engine, Manager& manager, Node& gui);

    Catalogues catalogues_;
    NoticeTexts notices_;
    FarmLayout layout_;
    TemplateRegistry templates_;
    Engine* templatesFor_ = nullptr;
    std::vector<int> shownNotices_;
};

} // namespace farm
