// What the world folder adds to the farm screen: structure templates, the move panel, the build menu.
#pragma once

#include <string>

namespace farm {

class Engine;
class Node;
class TemplateRegistry;
struct Catalogues;

// Registers "odat" and the template of every structure the catalogues name (NhaMay.congtrinh,
// VatNuoi.chuong, CayLauNam.Cay, TrangTri.VP), replacing templates of the same name. Each has
// child 0 (main picture and anchor, with an Animator holding "anim_Click"), the kind's children,
// the footprint overlay as its last child (a FootprintTiles of "svg:footprint_tile"), a MoveObject, a
// HitArea over the picture and a ContactArea tagged with the kind. Footprints come from the
// pictures: a picture (su + sv) x 100 wide stands on su x sv cells (all of ours are square).
//   odat:          0 "hinh" plot picture (0/0 "cay" the crop), 1 overlay
//   caylaunam:     0 "cay" the skeleton (0 "hinh" the tree's picture), 1 "DiemTren" where the
//                  fruit hang, 2 overlay
//   nhamay:        0 "nhamay" (0 "than" body, 1 "hieuung" effects, 2 "truoc" front part),
//                  1 "sanpham" (product bubble pictures), 2 "xong" (finished goods), 3 overlay
//   chuongvatnuoi: 0 "chuong" (0 pen picture), 1 "vatnuoi" animals, 2 "sp" product sign
//                  (0 "icon"), 3 "thucan" (feed pictures), 4 overlay
//   trangtri:      0 "trangtri" (0 the picture), 1 overlay
void addStructureTemplates(TemplateRegistry& templates, Engine& engine, const Catalogues& catalogues);

// The structures of the farm layout, whose first place is the layout's: MoveObject::coSan.
inline constexpr const char* kLayoutStructures[] = {"odat0", "odat1", "odat2",  "odat3",
                                                    "odat4", "odat5", "CayTao", "NhaMayBot"};

// After the layout and the HUD are built, before the first frame: marks the layout structures
// coSan, builds the move panel (buildDialogMove, replacing a placeholder "DialogMove") with its
// arrow under `gui`, and sets up the function button "btnFunction" with the done button
// "btnTick" (setupButtonMoDat). Throws std::logic_error naming what the screen lacks.
void addWorldToFarm(Engine& engine, Node& gui);

} // namespace farm
