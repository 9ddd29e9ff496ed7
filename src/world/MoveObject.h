// The placement component of every structure: saved place, long-press pick-up, drag, mirror, confirm.
#pragma once

#include "platform/anim/Tweens.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Types.h"
#include "platform/time/Routine.h"

#include <utility>
#include <vector>

namespace farm {

class Animator;
class Engine;
class Renderable;
class Scene;

// Sits on each structure beside its entity component (plot, tree, pen, beehive, factory,
// decoration). When the structure is made it takes its saved place, snaps it to the grid, marks
// its footprint in the manager's occupancy map and sets its draw order. A long press (or a tap in
// rearrange mode) picks it up: it lifts into the "canvas" layer, follows the pointer cell by cell,
// shows its footprint red where it overlaps, and the move panel (DialogMove) confirms, cancels or
// mirrors it. A structure made by the shop or the new-plot button starts picked up; confirming its
// first place completes the purchase (price, experience, counters, order progress), cancelling it
// destroys it. Positions and the mirror state are saved under keys made from the object name.
//
// The template fixes the children: child 0 is the main picture and the anchor the move panel and
// the press arrow follow (it carries an Animator with "anim_Click"); the footprint overlay child
// (overlayChild(loai)) is the last child and draws one tile per footprint cell (FootprintTiles).
// Draw order (MoveObjectDepth.cpp): setOder, ChangeOderCanvas, VeVitriCu.
class MoveObject : public Component {
public:
    enum class Loai { odat = 0, caylaunam = 1, nhamay = 2, chuongvatnuoi = 3, trangtri = 4 };

    // Footprint tints, strong enough to read on grass and soil: red overlapping, green free.
    static constexpr Color kTintTrung = Color::rgb(235, 40, 35, 215);
    static constexpr Color kTintTrong = Color::rgb(60, 205, 70, 200);
    // How far a lifted structure floats above its cell, and the lift and lowering times.
    static constexpr float kLift = 0.2f;
    static constexpr double kLiftTime = 0.5, kLowerTime = 0.2;
    // Long press: two waits of 0.3 s within 0.5 world units; a tap moves less than 0.2. Both are
    // the finger's travel on the screen at the zoom of the press (a pan keeps the world point
    // under it), and a press that became a drag is no tap.
    static constexpr double kPressStep = 0.3;
    static constexpr float kPressRadius = 0.5f, kTapRadius = 0.2f;
    // Draw order of the footprint overlay while shown (over every resting structure) and of a
    // lifted structure's hit area (so the lifted one takes the presses).
    static constexpr int kOverlayOrder = 30000;

    // The child holding the footprint tiles, by kind: 1, 2, 3, 4, 1.
    static int overlayChild(Loai loai);
    // Depth value of a picture at world y: round((40 - y) x 100), an exact half to the even.
    static int depthValue(float y);

    MoveObject(Engine& engine, Loai loai, int sizeX, int sizeZ);

    // --- fields, in the game's order ---
    float mouseTime = 0;
    Vec3 vitricu;
    Color gridColor = Color::rgb(255, 255, 255, 120);
    int sizeX = 1;
    int sizeZ = 1;
    bool showGrid = false;
    int cellSize = 100;
    float W_H_RATE = 0.5f;
    float Y_CORRECT = 1.2247448f;
    Ref<Animator> anim;
    // Part of the farm layout from the start: the layout code sets it after making the object,
    // before its first frame.
    bool coSan = false;
    bool checkMove = false;
    RoutineHandle move;
    Vec2 posOld;
    Loai loai = Loai::odat;
    Vec3 posLast;
    int iDOB = 0;
    Vec3 pos;
    bool checkChangePos = false;

    // --- operations ---
    void SetArray();    // marks the footprint
    void RemoveArray(); // frees the footprint
    void BeginMove();
    void btnYes();
    void btnNo();
    void btnRotate();
    // The overlap test; true when some footprint cell is taken or off the map.
    bool checkTrung();
    void ChuyenMauDo();
    void maubt();
    void VeVitriCu();
    void setOder();
    void ChangeOderCanvas();
    Routine diChuyen();

    // The footprint grid in the structure's own frame.
    Vec2 NodeToLocalPos(int nodeX, int nodeZ) const;
    Vec2 NodeToCenterLocalPos(float nodeX, float nodeZ) const;
    Vec2 FindNodeInMaps(Vec3 world) const;
    // The manager cells (nodeX, nodeZ) the footprint covers where the structure stands now.
    std::vector<std::pair<int, int>> footprintCells() const;
    Node* overlay() const;
    // The depth value the structure's pictures take at rest where it stands now.
    int restDepth() const;

    void start() override;
    bool wantsPointer() const override { return true; }
    bool wantsDrag() const override { return checkMove; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDestroy() override;

private:
    // Footprint cells not free on the occupancy grid (off the grid counts as taken).
    int takenCells() const;
    // Puts the structure on the first free land its footprint fits on; false when there is none.
    bool moveToFreeLand();
    std::vector<Vec3> footprintPoints() const;
    // The current press is still held and has stayed within kPressRadius of where it began.
    bool pressHeld() const;
    int mode() const;
    void setMode(int m) const;
    void scaleGui(float s) const;
    void followPanel() const;
    void firstPlacement();
    void tintOverlay(Color c) const;
    void applyOrders(const char* layer, int d, bool lifted);
    void setHitOrder(int order);
    float liftOffset() const;

    Engine& engine_;
    bool pressed_ = false; // a long-press routine runs for the current press
    std::vector<TweenHandle> liftTweens_;
    std::vector<float> restY_; // children's local y before the lift
};

// The kind of a structure by its contact tag ("odat", "caylaunam", "nhamay", "chuongvatnuoi",
// "trangtri"); throws std::invalid_argument for any other tag.
MoveObject::Loai loaiFromTag(const std::string& tag);
const char* loaiTag(MoveObject::Loai loai);

// Shrinks the main screen buttons "GUI2" to scale zero while structures are moved, or brings them
// back to scale one. While shrunk its canvas also stops taking presses: an element of no size
// maps every screen point onto its own pivot, so it would otherwise catch every press.
void showMainButtons(Scene& scene, bool shown);

} // namespace farm
