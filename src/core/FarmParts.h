// What each subject adds to the farm screen: its templates and its panels, called by FarmScreen.
#pragma once

namespace farm {

class Engine;
class Manager;
class Node;
class TemplateRegistry;
struct Catalogues;

// Templates of the economy: "animtrucoin" (the floating "-30" coin label: child 0 is the Label),
// "pick" (the star burst), "itemLenLevel" (one card of the level-up list: child 0 an Image).
void addEconomyTemplates(TemplateRegistry& templates, Engine& engine);
// The level-up panel "DialogLenLV" and the confetti "confeti" under the HUD canvas `gui`, hidden;
// sets the manager's dialogLenLV, content, txtLenLevel and confeti.
void buildEconomyPanels(Manager& manager, Node& gui);

// Templates of the reward flights: "iconFly" (RecieveCoin), "hieuUngThuHoach" (ObjThuHoach),
// "iconVpThuHoach", "obThuHoachCLN".
void addRewardTemplates(TemplateRegistry& templates, Engine& engine);

// The hand pointers: "banTay", "banTayLia", "banTayKeoLen", "banTayChiXuong" (child 0 a picture,
// child 1 a particle effect with a further effect as its child 0).
void addTutorialTemplates(TemplateRegistry& templates, Engine& engine);

// The settings button's component and the settings panel "DialogSetting" under the HUD canvas,
// the quit dialog "dialogthoatgame" on a screen canvas of its own (both registered with the
// scene's PanelStack); the sounds by index; the ambient routine.
void buildShell(Engine& engine, Node& gui);

} // namespace farm
