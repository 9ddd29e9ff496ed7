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
#include "platform/ui/Layout.h"
#include "shell/btnSetting.h"

#include <stdexcept>

namespace farm {

namespace {

// Puts the crop tools on the farm screen and links them to the manager. buildCropTools() checks
// for an earlier build and for the manager, then makes the sickle panel, the crop timer and the
// supplies panel, and turns the supply indicator into a button. The supplies panel starts hidden;
// the manager opens it through its ttPhanbon, and a tap on a card passes the card's index to
// ChonLoai() and hides the panel again.
const Color kBrown = Color::rgb(90, 55, 20);
// Tall enough for the column: padding 26, title 50, gap 8 and cards 190 add up to 274 of the 312.
constexpr Vec2 kSupplyFrame = {720, 312};
constexpr Vec2 kSupplyCard = {150, 190}; // the card art at its own size

// The language is read once, here, so the texts stay as they were built. Child names and their
// order follow paths::supplies and the tree in the header, which have to change together with this
// function.
Node& buildSuppliesPanel(Engine& engine, Manager& m, Node& gui) {
    using ui::Anchor;
    const bool vi = CheckNgonNgu(engine);
    // Over the whole screen, the farm dimmed behind it as behind every other panel.
    Node& panel = ui::group(gui, "ttPhanbon", {0, 0});
    ui::stretch(panel);
    Node& backdrop = ui::panel(panel, "Backdrop", {0, 0});
    ui::stretch(backdrop);
    backdrop.add<Image>().color = Color::rgb(20, 30, 20, 140);
    // The frame: the title over a row of the four supplies.
    Node& frame = ui::panel(panel, "Frame", kSupplyFrame, "svg:panel_frame");
    auto& body = frame.add<LayoutGroup>();
    body.axis = Axis::Vertical;
    body.spacing = 8;
    body.padding = {0, 0, 26, 0};
    Label& title =
        ui::label(frame, "title", vi ? "Vật phẩm" : "Supplies", 34, kBrown, HAlign::Center, {420, 50});
    title.bold = true;
    title.minFontSize = 22;
    // Four cards of 150 with three gaps of 16 take 648, which fits the row's 720 - 60 = 660.
    LayoutGroup& rows = ui::row(frame, "rows", {kSupplyFrame.x - 60, kSupplyCard.y}, 16, {}, Align::Center);
    struct Supply {
        const char* name;
        const std::string* picture;
        const char* vi;
        const char* en;
    };
    // The order carries meaning: the position is the number given to ChonLoai() and the one
    // paths::supplies::row() turns into a name, so a reordering has to be made in all three
    // places.
    const Supply supplies[] = {{"phanbon1", &m.pb, "Phân bón 1", "Fertiliser 1"},
                               {"phanbon2", &m.pb1, "Phân bón 2", "Fertiliser 2"},
                               {"nuoc1", &m.nuoc, "Nước 1", "Water 1"},
                               {"nuoc2", &m.nuoc1, "Nước 2", "Water 2"}};
    Manager* manager = &m;
    for (int i = 0; i < 4; ++i) {
        const Supply& s = supplies[i];
        // `i` is captured by value, so each card keeps its own number after the loop has moved on.
        // The entry `s` must not be captured by reference, since the array ends with this
        // function.
        Button& b = ui::button(rows.node(), s.name, "svg:card", kSupplyCard, [manager, &panel = panel, i] {
            if (btnSetting::instance) btnSetting::instance->click();
            manager->ChonLoai(i);
            panel.setActive(false);
        });
        // The card, top to bottom: the stock over the picture in the card's well, the name on
        // the strip under it.
        auto& card = b.node().add<LayoutGroup>();
        card.axis = Axis::Vertical;
        card.spacing = 4;
        card.padding = {0, 0, 16, 0};
        // The "0" is only a placeholder; the stock is not read while building.
        Label& count = ui::label(b.node(), "sl", "0", 28, kBrown, HAlign::Center, {120, 28});
        count.bold = true;
        count.minFontSize = 16;
        Image& icon = ui::image(b.node(), "icon", *s.picture, {90, 70});
        // The picture lets presses through to the card beneath it, which is the button.
        icon.raycastTarget = false;
        icon.preserveAspect = true;
        Label& name = ui::label(b.node(), "name", vi ? s.vi : s.en, 20, kBrown, HAlign::Center, {136, 44});
        name.bold = true;
        name.wrap = true;
        name.minFontSize = 14;
        // Applied once the three children exist. The row and then the frame follow below, from the
        // inside out.
        card.apply();
    }
    rows.apply();
    body.apply();
    // Both the close button and the panel stack keep a copy of this action, so it holds a NodeRef
    // and tests it instead of relying on the node still being there.
    NodeRef self(panel);
    auto closePanel = [self] {
        if (btnSetting::instance) btnSetting::instance->click();
        if (Node* p = self.get()) p->setActive(false);
    };
    Button& close = ui::button(frame, "btnClose", "svg:btn_close", {84, 84}, closePanel);
    // Takes the button out of the frame's column, so that it can sit on the corner.
    close.node().add<LayoutIgnore>();
    ui::place(close.node(), Anchor::TopRight, {18, 18});
    panel.setActive(false);
    namespace at = paths::supplies;
    PanelStack::add(panel, {.layer = StackLayer::Panel,
                            .close = closePanel,
                            .preview =
                                [] {
                                    if (Manager::instance) Manager::instance->DialogThongTinPHanBon();
                                },
                            .children = {at::kFrame, at::kTitle, at::kRows, at::row(0), at::row(3),
                                         std::string(at::row(3)) + "/" + at::kCount, at::kClose}});
    return panel;
}

} // namespace

// The sickle panel doubles as the mark of an earlier build: a live one with its component is
// returned as it is, and nothing is built twice.
Node& buildCropTools(Engine& engine, Node& gui) {
    Scene& scene = engine.scene();
    if (Node* built = scene.find(DialogLiem::kName); built && !built->destroyed() && built->get<DialogLiem>())
        return *built;
    Node* managerNode = scene.find("Manager");
    Manager* manager = managerNode ? managerNode->get<Manager>() : nullptr;
    // Checked before the first panel is made, so a throw leaves the scene as it was.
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
