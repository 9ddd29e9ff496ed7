// buildCropTools: the crop tools' panels on the farm screen, and the plots' hooks into them.
#include "farming/CropTools.h"

#include "core/LanguageControl.h"
#include "core/Manager.h"
#include "core/PanelStack.h"
#include "core/Progress.h"
#include "farming/DialogLiem.h"
#include "farming/DialogTimeNS.h"
#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "shell/btnSetting.h"

#include <stdexcept>

namespace farm {

namespace {

const Color kBrown = Color::rgb(90, 55, 20);

Node& buildSuppliesPanel(Engine& engine, Manager& m, Node& gui) {
    using ui::Anchor;
    const bool vi = CheckNgonNgu(engine);
    Node& panel = ui::panel(gui, "ttPhanbon", {620, 300}, "svg:panel_frame");
    Node& rows = ui::group(panel, "rows", {560, 180});
    ui::place(rows, Anchor::Bottom, {0, 30});
    struct Supply {
        const char* name;
        const std::string* picture;
        const char* vi;
        const char* en;
    };
    const Supply supplies[] = {{"phanbon1", &m.pb, "Phân bón 1", "Fertiliser 1"},
                               {"phanbon2", &m.pb1, "Phân bón 2", "Fertiliser 2"},
                               {"nuoc1", &m.nuoc, "Nước 1", "Water 1"},
                               {"nuoc2", &m.nuoc1, "Nước 2", "Water 2"}};
    Manager* manager = &m;
    for (int i = 0; i < 4; ++i) {
        const Supply& s = supplies[i];
        Button& b = ui::button(rows, s.name, "svg:card", {130, 170}, [manager, &panel = panel, i] {
            if (btnSetting::instance) btnSetting::instance->click();
            manager->ChonLoai(i);
            panel.setActive(false);
        });
        ui::place(b.node(), Anchor::Left, {i * 143.f, 0});
        Label& count = ui::label(b.node(), "sl", "0", 28, kBrown, HAlign::Center, {110, 36});
        count.bold = true;
        ui::place(count.node(), Anchor::Bottom, {0, 12});
        ui::image(b.node(), "icon", *s.picture, {72, 72}).raycastTarget = false;
        Label& name = ui::label(b.node(), "name", vi ? s.vi : s.en, 20, kBrown, HAlign::Center, {124, 30});
        ui::place(name.node(), Anchor::Top, {0, -10});
    }
    Label& title =
        ui::label(panel, "title", vi ? "Vật phẩm" : "Supplies", 34, kBrown, HAlign::Center, {400, 50});
    title.bold = true;
    ui::place(title.node(), Anchor::Top, {0, -20});
    NodeRef self(panel);
    auto closePanel = [self] {
        if (btnSetting::instance) btnSetting::instance->click();
        if (Node* p = self.get()) p->setActive(false);
    };
    Button& close = ui::button(panel, "btnClose", "svg:btn_close", {64, 64}, closePanel);
    ui::place(close.node(), Anchor::TopRight, {10, 10});
    panel.setActive(false);
    PanelStack::add(panel, {.layer = StackLayer::Panel, .close = closePanel, .preview = [] {
                                if (Manager::instance) Manager::instance->DialogThongTinPHanBon();
                            }});
    return panel;
}

} // namespace

Node& buildCropTools(Engine& engine, Node& gui) {
    Scene& scene = engine.scene();
    if (Node* built = scene.find(DialogLiem::kName); built && !built->destroyed() && built->get<DialogLiem>())
        return *built;
    Node* managerNode = scene.find("Manager");
    Manager* manager = managerNode ? managerNode->get<Manager>() : nullptr;
    if (!manager) throw std::logic_error("buildCropTools: the farm screen has no \"Manager\"");

    Node& sickle = buildDialogLiem(engine);
    buildDialogTimeNS(engine);
    manager->ttPhanbon = buildSuppliesPanel(engine, *manager, gui);
    // The indicator under the level opens the supplies panel.
    if (Node* supply = scene.find("panelSupply"); supply && !supply->get<Button>()) {
        supply->add<Button>().onClick = [] {
            if (btnSetting::instance) btnSetting::instance->click();
            if (Manager::instance) Manager::instance->DialogThongTinPHanBon();
        };
    }

    return sickle;
}

} // namespace farm
