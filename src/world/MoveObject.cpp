// MoveObject: creation, press and long press, drag snapping, overlap look, mirror, confirm, cancel.
#include "world/MoveObject.h"

#include "world/FootprintTiles.h"

#include "core/Counters.h"
#include "core/IsoGrid.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/Progress.h"
#include "core/ThongBaoController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "world/DialogMove.h"
#include "world/StructureId.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

namespace farm {

// The overlay's place among the children differs by kind because other children come before it.
// Prefabs and this table have to agree, or the tint and the show and hide calls reach the wrong
// node.
int MoveObject::overlayChild(Loai loai) {
    switch (loai) {
        case Loai::odat:
            return 1;
        case Loai::caylaunam:
            return 2;
        case Loai::nhamay:
            return 3;
        case Loai::chuongvatnuoi:
            return 4;
        case Loai::trangtri:
            return 1;
    }
    return 1;
}

MoveObject::Loai loaiFromTag(const std::string& tag) {
    // Searches the same table loaiTag uses, so the two stay inverse to each other; an unknown tag
    // throws instead of falling back to a kind.
    for (int k = 0; k <= 4; ++k)
        if (tag == loaiTag(static_cast<MoveObject::Loai>(k))) return static_cast<MoveObject::Loai>(k);
    throw std::invalid_argument("no structure kind has the tag \"" + tag + "\"");
}

const char* loaiTag(MoveObject::Loai loai) {
    // Indexed by the enum's number, so the strings must stay in the order of the Loai values, and
    // a new kind also needs the loop bound in loaiFromTag raised.
    static const char* const tags[] = {"odat", "caylaunam", "nhamay", "chuongvatnuoi", "trangtri"};
    return tags[static_cast<int>(loai)];
}

MoveObject::MoveObject(Engine& engine, Loai kind, int cellsX, int cellsZ)
    : sizeX(cellsX), sizeZ(cellsZ), loai(kind), engine_(engine) {
    if (cellsX < 1 || cellsZ < 1)
        throw std::invalid_argument("a structure's footprint needs at least one cell on each axis, got " +
                                    std::to_string(cellsX) + " x " + std::to_string(cellsZ));
}

// --- footprint grid -------------------------------------------------------------------------------

Vec2 MoveObject::NodeToLocalPos(int nodeX, int nodeZ) const {
    return isogrid::nodeToLocal(cellSize, W_H_RATE, nodeX, nodeZ);
}

Vec2 MoveObject::NodeToCenterLocalPos(float nodeX, float nodeZ) const {
    return isogrid::cellCentreLocal(cellSize, W_H_RATE, nodeX, nodeZ);
}

// The node's own transform is applied first, so the result is in the structure's grid, not the
// farm's.
Vec2 MoveObject::FindNodeInMaps(Vec3 world) const {
    return isogrid::localToNode(cellSize, W_H_RATE, node().worldToLocal(world));
}

std::vector<Vec3> MoveObject::footprintPoints() const {
    return isogrid::footprintPoints(node(), cellSize, W_H_RATE, sizeX, sizeZ);
}

std::vector<std::pair<int, int>> MoveObject::footprintCells() const {
    return isogrid::cellsUnder(footprintPoints());
}

// Marks the farm cells under the footprint at the node's present position. Each marking has to be
// undone by RemoveArray before the node moves, or the old cells stay taken.
void MoveObject::SetArray() {
    if (Manager* m = Manager::instance)
        for (Vec3 p : footprintPoints()) m->SetArray(p);
}

void MoveObject::RemoveArray() {
    if (Manager* m = Manager::instance)
        for (Vec3 p : footprintPoints()) m->RemoveArray(p);
}

Node* MoveObject::overlay() const {
    return node().child(static_cast<std::size_t>(overlayChild(loai)));
}

// --- small helpers --------------------------------------------------------------------------------

bool MoveObject::pressHeld() const {
    // The farthest the finger has gone on the screen, at the zoom of the press: the world point
    // under a finger that pans the map never moves.
    return engine_.input().pointerDown() && engine_.input().pressWorldTravel() < kPressRadius;
}

// The mode lives in the store, so all structures and the signs share it. Here 1 is the resting
// state and 2 a move in progress, while 4 is left in place by BeginMove and btnYes.
int MoveObject::mode() const {
    return engine_.store().getInt(keys::move());
}

void MoveObject::setMode(int m) const {
    engine_.store().setInt(keys::move(), m);
}

// Scales the interface to zero and switches off its canvas as well.
void showMainButtons(Scene& scene, bool shown) {
    Node* gui = scene.find("GUI2");
    if (!gui) return;
    const float s = shown ? 1.f : 0.f;
    gui->setLocalScale({s, s, s});
    if (auto* canvas = gui->get<Canvas>()) canvas->setEnabled(shown);
}

void MoveObject::scaleGui(float s) const {
    showMainButtons(engine_.scene(), s != 0);
}

void MoveObject::followPanel() const {
    DialogMove* d = DialogMove::instance;
    // Child 0 serves as the anchor, so the panel stays beside the structure as it is dragged or
    // mirrored.
    Node* anchor = node().child(std::size_t{0});
    if (!d || !anchor) return;
    Vec3 p = anchor->position();
    d->MoveDialog(p.x, p.y);
}

void MoveObject::tintOverlay(Color c) const {
    if (Node* o = overlay())
        if (auto* tiles = o->get<FootprintTiles>()) tiles->tint = c;
}

// --- creation -------------------------------------------------------------------------------------

void MoveObject::start() {
    PrefStore& store = engine_.store();
    const std::string& name = node().name();
    // The mirror key holds 1 for the normal look and 2 for mirrored. Seeding it with 1 makes the
    // first press of btnRotate store 2.
    if (!store.has(keys::quay(name))) store.setInt(keys::quay(name), 1);
    if (Node* c0 = node().child(std::size_t{0})) anim = c0->get<Animator>();
    if (store.getInt(keys::quay(name)) == 2) {
        Vec3 s = node().localScale();
        node().setLocalScale({-s.x, s.y, 1});
    }
    const bool saved = store.has(keys::x(name));
    // A saved position that is no place on the farm (not a number, far off the land) counts as none.
    std::optional<Vec3> savedAt;
    // With a Manager the saved position is checked against the farm; without one the raw numbers
    // are taken as they are.
    if (saved && Manager::instance) savedAt = Manager::instance->savedPosition(name);
    if (saved && !Manager::instance)
        savedAt = Vec3{store.getFloat(keys::x(name)), store.getFloat(keys::y(name)), 0};
    if (saved && !savedAt)
        engine_.log("the saved position of " + name + " is no place on the farm: it " +
                    (coSan ? "goes back to its first place" : "moves to free land"));
    // A structure with a first place keeps the position it already has, and that position becomes
    // the saved one.
    if (coSan && !savedAt) {
        Vec3 p = node().position();
        store.setFloat(keys::x(name), p.x);
        store.setFloat(keys::y(name), p.y);
    } else if (savedAt) {
        node().setPosition(*savedAt);
    } else if (saved || !checkMove) {
        // A bought structure restored without a place (a damaged save; one being bought is already
        // moving) has no first place either: the first free land it fits on is its place now.
        if (!moveToFreeLand() && Manager::instance)
            node().setPosition(Manager::instance->nodeToWorld(float(Manager::instance->xMax),
                                                              float(Manager::instance->yMax)));
        Vec3 p = node().position();
        store.setFloat(keys::x(name), p.x);
        store.setFloat(keys::y(name), p.y);
    } else {
        // Just bought and already being placed: snapped, nothing marked, no order yet.
        if (Manager* m = Manager::instance) node().setPosition(m->posNew(node().position()));
        if (checkMove) {
            followPanel();
            checkTrung();
        }
        // Leaving here keeps the cells unmarked until btnYes. Marked now, the structure would find
        // its own cells taken and count as overlapping itself.
        return;
    }
    // Aligns the position and sets z to zero before marking, so that the marked cells match where
    // the structure finally stands.
    if (Manager* m = Manager::instance) {
        Vec2 p = m->posStart(node().position());
        node().setPosition({p.x, p.y, 0});
    }
    SetArray();
    setOder();
}

void MoveObject::onDestroy() {
    // The arrows are shared through the panel, so they are hidden only if this structure is the
    // one being moved and the panel still names it.
    if (DialogMove* d = DialogMove::instance; d && checkMove && d->tenOB == node().name()) d->tatMuiTen();
}

// --- pointer --------------------------------------------------------------------------------------

void MoveObject::onPointerDown(const PointerEvent& e) {
    // The node's position and the world point of the press are the fixed base from which
    // onPointerDrag measures.
    posLast = node().position();
    vitricu = pos = e.world;
    mouseTime = static_cast<float>(engine_.clock().time());
    const int m = mode();
    // A long press picks up only in the resting mode and while no tutorial step is stored.
    if (m == 1 && !engine_.store().has(keys::huongdan())) {
        if (DialogMove* d = DialogMove::instance) d->tenOB = node().name();
        // Stopping the earlier routine first keeps two presses in quick succession from both
        // reaching the pick-up.
        stopRoutine(move);
        move = startRoutine(diChuyen());
        pressed_ = true;
    }
    // While a structure is being moved the camera is held, so the drag shifts the structure and
    // not the view; onPointerUp releases it.
    if (checkMove && (m == 2 || m == 4))
        if (Manager* mg = Manager::instance) mg->LockCam();
}

Routine MoveObject::diChuyen() {
    // The press is tested twice: still held after one step it shows the arrows, after two it picks
    // the structure up. Letting go or travelling too far in between ends it without a move.
    co_await wait(kPressStep);
    if (pressHeld())
        if (DialogMove* d = DialogMove::instance) d->hienMuiTen();
    co_await wait(kPressStep);
    if (pressHeld())
        checkMove = true;
    else if (!checkMove)
        co_return;
    // From here the release no longer cancels the pick-up, because onPointerUp stops the routine
    // only while pressed_ is set.
    pressed_ = false;
    // The structure's own cells are freed before BeginMove runs its overlap check, which would
    // otherwise count them as taken.
    RemoveArray();
    BeginMove();
}

void MoveObject::onPointerUp(const PointerEvent& e) {
    const bool overUi = engine_.input().isPointerOverUI(engine_.scene(), engine_.camera());
    const int m = mode();
    // Measured by the pointer's own travel, not by `pos`: a swipe pans the camera, which keeps the
    // same world point under the finger, and a press that became a drag lifts nothing.
    if (!overUi && e.stayedWithin(kTapRadius)) {
        // In the resting mode a tap only plays the click animation; in mode 4 it starts a move at
        // once, without the long press.
        if (m == 1) {
            if (Animator* a = anim.get(); a && a->hasClip("anim_Click")) a->play("anim_Click");
        } else if (m == 4) {
            BeginMove();
        }
    }
    // A press that ends before the pick-up never picks up, a tap or not: the player let go.
    if (pressed_) {
        pressed_ = false;
        if (DialogMove* d = DialogMove::instance) d->tatMuiTen();
        stopRoutine(move);
        move = {};
    }
    if (checkMove && (m == 2 || m == 4))
        if (Manager* mg = Manager::instance) mg->UnlockCam();
}

void MoveObject::onPointerDrag(const PointerEvent& e) {
    if (!checkMove) return;
    // Measured from the press, not from the last drag event, so snapping never adds up. Pressed at
    // x 2 and dragged to x 5, the structure aims for its old x plus 3 before it is snapped.
    Vec3 target = posLast + (e.world - vitricu);
    if (Manager* m = Manager::instance) node().setPosition(m->posNew(target));
    followPanel();
    checkTrung();
}

// --- moving ---------------------------------------------------------------------------------------

void MoveObject::BeginMove() {
    DialogMove* d = DialogMove::instance;
    // Only one structure can be moved at a time: an open panel means another move is under way.
    if (checkChangePos || (d && d->isOpen())) return;
    // The long press has already freed the cells in diChuyen, but a tap in mode 4 comes straight
    // here and must free them itself.
    if (mode() == 4) RemoveArray();
    Vec3 p = node().position();
    // Remembered so that btnNo can put the structure back.
    posOld = {p.x, p.y};
    if (d) d->tenOB = node().name();
    if (Node* o = overlay()) o->setActive(true);
    checkTrung();
    // Mode 4 outlasts single moves, so it is not overwritten by 2.
    if (mode() != 4) setMode(2);
    if (d) d->Open();
    followPanel();
    checkMove = true;
    if (Manager* m = Manager::instance) m->LockCam();
    scaleGui(0);
    ChangeOderCanvas();
}

// Counts the footprint points that cannot be built on. Points off the array count as taken, and
// without a Manager every point does, so nothing can be confirmed by default.
int MoveObject::takenCells() const {
    Manager* m = Manager::instance;
    int taken = 0;
    for (Vec3 p : footprintPoints()) {
        bool occupied = true;
        if (m) {
            Vec2 n = m->FindNodeInMaps(p);
            const int i = static_cast<int>(n.x), j = static_cast<int>(n.y);
            // The range tests must come before the array is read, as a dragged footprint may reach
            // past the edge of the land.
            occupied = i < 0 || j < 0 || i >= static_cast<int>(m->myArray.size()) ||
                       j >= static_cast<int>(m->myArray[static_cast<std::size_t>(i)].size()) ||
                       m->myArray[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] != 0;
        }
        if (occupied) ++taken;
    }
    return taken;
}

// Returns true when the place is blocked, and also updates the tint and the Yes button, so it has
// to run after each change of position or mirroring.
bool MoveObject::checkTrung() {
    const int taken = takenCells();
    if (taken == 0)
        maubt();
    else
        ChuyenMauDo();
    return taken != 0;
}

// Tries the cells row by row from the low corner and stops at the first where the whole footprint
// is free, leaving the node there. The structure must not have marked its own cells yet. The
// bounds are the land's range cut to the array's size.
bool MoveObject::moveToFreeLand() {
    Manager* m = Manager::instance;
    if (!m) return false;
    for (int j = std::max(m->yMin, 0); j <= m->yMax && j < m->sizeZ; ++j)
        for (int i = std::max(m->xMin, 0); i <= m->xMax && i < m->sizeX; ++i) {
            node().setPosition(m->nodeToWorld(float(i), float(j)));
            if (takenCells() == 0) return true;
        }
    return false;
}

void MoveObject::ChuyenMauDo() {
    // With the Yes button off, an overlapping structure can only be moved on, mirrored or
    // cancelled.
    if (DialogMove* d = DialogMove::instance)
        if (Button* yes = d->buttonYes.get()) yes->setInteractable(false);
    tintOverlay(kTintTrung);
}

void MoveObject::maubt() {
    if (DialogMove* d = DialogMove::instance)
        if (Button* yes = d->buttonYes.get()) yes->setInteractable(true);
    tintOverlay(kTintTrong);
}

void MoveObject::btnRotate() {
    PrefStore& store = engine_.store();
    const std::string key = keys::quay(node().name());
    // Any value other than 1 goes back to 1, so the key holds only 1 or 2 after this.
    store.setInt(key, store.getInt(key) == 1 ? 2 : 1);
    Vec3 s = node().localScale();
    node().setLocalScale({-s.x, s.y, 1});
    followPanel();
    // Mirroring turns the footprint with the node, so a place that was free may now be blocked.
    checkTrung();
}

void MoveObject::btnYes() {
    VeVitriCu();
    checkMove = false;
    DialogMove* d = DialogMove::instance;
    if (d) d->CLose();
    Manager* m = Manager::instance;
    if (m) m->UnlockCam();
    // In mode 4 the main buttons stay hidden and the mode is kept, so the next structure can be
    // tapped straight away.
    if (mode() != 4) {
        scaleGui(1);
        setMode(1);
    }
    // The cells freed at the start of the move are marked again at the new place, which becomes a
    // fixed obstacle for other structures.
    SetArray();
    if (Node* o = overlay()) o->setActive(false);
    setOder();
    PrefStore& store = engine_.store();
    const std::string& name = node().name();
    // Must be read before the position is written: the x key is what tells a first placement from
    // a later move.
    const bool placedBefore = store.has(keys::x(name));
    Vec3 p = node().position();
    store.setFloat(keys::x(name), p.x);
    store.setFloat(keys::y(name), p.y);
    if (!placedBefore) firstPlacement();
    p = node().position();
    node().setPosition({p.x, p.y, 0});
}

// Runs once for a bought structure, when it is first confirmed: counts it, gives experience, takes
// the price and reports orders according to its kind. Since charging waits until here, a purchase
// cancelled in btnNo costs nothing.
void MoveObject::firstPlacement() {
    PrefStore& store = engine_.store();
    Manager* m = Manager::instance;
    Vec3 p3 = node().position();
    const Vec2 at{p3.x, p3.y};
    auto addOne = [&](const std::string& key) { addToCounter(store, key, 1); };
    auto flyExp = [&](int amount) {
        if (m) m->IconFlyExp(amount, at);
    };
    auto charge = [&](int amount) {
        if (m) m->truCoin(amount, at);
    };
    const StructureId* id = node().get<StructureId>();
    switch (loai) {
        case Loai::odat:
            addOne(keys::slodat());
            if (store.getInt(keys::huongdan()) == 9) {
                if (m)
                    if (Node* hand = m->ob.get()) engine_.scene().destroy(*hand);
                if (ThongBaoController::instance)
                    ThongBaoController::instance->ThongBaoCanvas(notice::TutorialComplete);
                // Step 9 is the last one handled here. Removing the key also makes long presses
                // available, since onPointerDown refuses them while it exists.
                store.remove(keys::huongdan());
                progress::showDailyBonus();
            }
            break;
        case Loai::caylaunam: {
            const int i = id ? id->index : 0;
            addOne(keys::slcaylaunam(i));
            // An index outside the catalogue skips the experience and the price, but the structure
            // is still counted and reported.
            if (m && i >= 0 && static_cast<std::size_t>(i) < m->cln.data.size()) {
                flyExp(m->cln.data[static_cast<std::size_t>(i)].exp);
                charge(m->cln.data[static_cast<std::size_t>(i)].giamua);
            }
            progress::reportOrder(engine_, progress::order::PlaceFruitTree, i, 1);
            break;
        }
        case Loai::nhamay: {
            const int i = id ? id->index : 0;
            if (m && i >= 0 && static_cast<std::size_t>(i) < m->nm.data.size()) {
                const auto& rec = m->nm.data[static_cast<std::size_t>(i)];
                flyExp(rec.exp);
                // The price rises with the number already owned: at a base of 100 with two owned
                // it is 100 x (1 + 2) = 300. The counter must go up afterwards, or the first one
                // would cost double.
                charge(rec.giamua * (1 + store.getInt(keys::slnhamay(i))));
            }
            addOne(keys::slnhamay(i));
            progress::reportOrder(engine_, progress::order::PlaceFactory, i, 1);
            break;
        }
        case Loai::chuongvatnuoi: {
            // The beehive counts as animal 0; it starts looking for clover on the news below.
            const int i = id && !id->beehive ? id->index : 0;
            addOne(keys::slchuong(i));
            if (m && i >= 0 && static_cast<std::size_t>(i) < m->vn.data.size()) {
                flyExp(m->vn.data[static_cast<std::size_t>(i)].exp);
                charge(m->vn.data[static_cast<std::size_t>(i)].giamua);
            }
            progress::reportOrder(engine_, progress::order::PlacePen, i, 1);
            // The step is read once before either test, so a placement moves the tutorial on by
            // one stage at most: 2 to 3, or 7 to 8.
            const int step = store.getInt(keys::huongdan());
            if (step == 2) store.setInt(keys::huongdan(), 3);
            if (step == 7) {
                store.setInt(keys::huongdan(), 8);
                if (m)
                    if (Node* pen = engine_.scene().find(keys::names::chuong(1, 0)))
                        if (Node* c0 = pen->child(std::size_t{0})) {
                            Vec3 q = c0->position();
                            m->ShowBanTay({q.x, q.y}, 201);
                        }
            }
            break;
        }
        case Loai::trangtri:
            // Decorations give a fixed 2 experience and are looked up by iDOB, not by the
            // StructureId component.
            flyExp(2);
            if (m && iDOB >= 0 && static_cast<std::size_t>(iDOB) < m->tt.data.size())
                charge(m->tt.data[static_cast<std::size_t>(iDOB)].giamua);
            addOne(keys::sltrangtri(iDOB));
            break;
    }
    // The entity above the world that waits for its first place (a beehive) hears it here.
    engine_.news().publish(StructureFirstPlaced{NodeRef(node())});
}

// Cancels a move in one of two ways, told apart by the saved x key: a structure placed before
// returns to its old spot, while one never placed is removed.
void MoveObject::btnNo() {
    VeVitriCu();
    if (mode() != 4) {
        scaleGui(1);
        setMode(1);
    }
    DialogMove* d = DialogMove::instance;
    Manager* m = Manager::instance;
    if (engine_.store().has(keys::x(node().name()))) {
        checkMove = false;
        if (d) d->CLose();
        if (m) m->UnlockCam();
        // The old position has to be restored before SetArray, which marks whatever lies under the
        // node at that moment.
        node().setPosition({posOld.x, posOld.y, node().position().z});
        SetArray();
        if (Node* o = overlay()) o->setActive(false);
        setOder();
    } else {
        if (d) d->CLose();
        // Dropping an unplaced purchase returns to the resting mode, even from mode 4. No cells
        // need freeing, because start() left them unmarked.
        setMode(1);
        if (m) m->UnlockCam();
        checkMove = false;
        // No trace of it: a later structure of the same name must not start out mirrored.
        engine_.store().remove(keys::quay(node().name()));
        engine_.scene().destroy(node());
    }
    Vec3 p = node().position();
    node().setPosition({p.x, p.y, 0});
}

} // namespace farm
