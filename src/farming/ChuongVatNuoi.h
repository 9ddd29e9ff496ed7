// The animal pen: feed from the warehouse becomes products, one feeding cycle at a time.
#pragma once

#include "core/Catalogues.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

#include <array>
#include <string>

namespace farm {

class Engine;
class Node;
struct VatNuoi;

// On every pen object ("chuong"+i+j, i > 0). A tap with "move" 1 collects the waiting products,
// or takes one unit of the animal's feed crop from the warehouse and starts (or queues) a feeding
// cycle; at the end of each cycle one product waits in the pen. Up to kPenQueue units queue and up
// to kPenQueue products wait. Each animal after the first takes kPenSecondsPerAnimal off a
// cycle, also for the cycles counted while the game was closed. A tap with "move" 3 (the shop's
// add-animal card) puts one more animal in, for kAddAnimalPrice coins. The timer saves the
// moment a cycle starts or changes and at every tick ("time"/"timethoat"+name).
//
// The template's children (world/StructureTemplates.cpp): 0 the anchor, 1 the animals (a
// Skeleton each), 2 the feeding spot with the eating marker as its child 0, 3 the product icons.
class ChuongVatNuoi : public Component {
public:
    static constexpr double kTapTime = 0.2;
    static constexpr float kTapDistance = 0.5f;
    static constexpr double kSoundCooldown = 3.0;
    static constexpr double kCollectStep = 0.2;
    // Coins for each animal added to a pen (the shop's add-animal card shows it).
    static constexpr int kAddAnimalPrice = 10;

    explicit ChuongVatNuoi(Engine& engine) : engine_(engine) {}

    // --- fields, in the game's order ---
    float mouseTime = 0;
    Vec3 vitricu;
    int time = 0;
    int timegoc = 0;
    int idvatnuoi = 1;
    int slvnFull = kPenMostAnimals;
    std::array<std::string, 3> mangTrangThai{"eating", "stand 1", "stand 2"};
    int slthucan = 0;
    int slSp = 0;
    int idThucAn = 0;
    bool checkAmThanh = false;
    bool checkThuHoach = false;
    int trangthai = 1;

    // --- operations ---
    void SaveGame();
    void ChoVatNuoiAn();
    // `firstTick`: the wait before the first tick (Manager::restoredFirstTick at a restore).
    Routine vatNuoiLon(double firstTick = 1.0);
    void ThuHoach();
    Routine delayThuHoach();
    void themVatNuoi();
    void setTrangthaiVatNuoi(int j);
    void DungKimCuong();
    Routine delayAmThanh();

    // Seconds of one cycle with the animals in the pen now: the catalogue time less 10 s for
    // every animal after the first, never below 1 s.
    int cycleLength() const;
    int animals() const;
    bool feeding() const { return slthucan > 0 && time > 0; }
    const VatNuoi& animal() const;

    void start() override;
    void onDestroy() override;
    bool wantsPointer() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

private:
    Node* part(std::size_t i) const;
    void showAnimals(int count);
    void showProducts();
    void setMarker(bool on);
    void launchCycle(double firstTick = 1.0);
    // A cycle's start without its routine: the running routine carries on into the next cycle.
    void beginCycle();
    void notice(int id);
    void openPanel();
    void closePanelIfMine();

    Engine& engine_;
    RoutineHandle cycle_;
};

} // namespace farm

namespace farm {
class TemplateRegistry;
// Wraps every pen template of the animal catalogue so that the pens it makes get ChuongVatNuoi and
// the beehive ToOng, and adds the flying bee's template. Call it once after addStructureTemplates.
void addAnimalsToTemplates(TemplateRegistry& templates, Engine& engine, const Catalogues& catalogues);
} // namespace farm
