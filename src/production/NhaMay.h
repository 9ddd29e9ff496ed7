// The factory building: a production queue that keeps working while the game is closed.
#pragma once

#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

#include <string>
#include <vector>

namespace farm {

class Engine;
class Node;
class TemplateRegistry;
struct Catalogues;
struct SanPhamNM;

// The factory's component shares its name with the factory's catalogue record (farm::NhaMay),
// so it lives in a namespace of its own.
namespace production {

// On every factory object ("NhaMayBot", "nhamay"+i+j). The production panel takes the
// ingredients and hands over a product id (SetIDVatPham); the factory keeps the queue and makes
// one product at a time, a second per step, each taking its `timesanxuat` (4 s while the
// tutorial runs). A finished product waits on the building until a tap puts every waiting one
// into the warehouse, one each kCollectStep, with 1 experience point and its order and daily
// quest reports; each leaves the saved finished list as it is credited. Queue plus finished
// never exceed kMostProducts (the panel refuses beyond). The timer saves the moment a product
// starts or its time changes ("time"/"timethuc"+name); at the next start the queue is walked
// with the time that passed and the products finished meanwhile wait on the building, in order.
//
// The template's children (world/StructureTemplates.cpp, with the markers added here):
//   0 the body (camera target, tutorial hand; for type 0 its child 2 is the idle ornament; for
//     the others its child 3 is the sign with the first product)
//   1 the production indicator (its child 0 shows the product being made)
//   2 the finished markers: child k shows finished product k
class NhaMay : public Component {
public:
    static constexpr double kTapTime = 0.2;
    static constexpr float kTapDistance = 0.5f;
    static constexpr double kCollectStep = 0.2;
    static constexpr int kTutorialSeconds = 4;
    static constexpr int kMostProducts = 5;
    static constexpr int kMostSlots = 5;
    static constexpr int kFirstSlots = 2;
    // Where the finished products stand, over the markers' node (world units).
    static constexpr float kMarkerStep = 0.72f;
    static constexpr float kMarkerHeight = 2.6f;

    explicit NhaMay(Engine& engine) : engine_(engine) {}

    // --- fields, in the game's order ---
    float mouseTime = 0;
    Vec3 vitricu;
    std::vector<int> mangSanXuat; // the queue's product ids; element 0 is in production
    std::vector<int> timeSanXuat; // each one's full time
    int time = 0;
    int timegoc = 0;
    int idNhaMay = 0;
    int idDangSx = -1;
    bool checkSanXuat = false;
    bool checkThuHoach = false;

    // --- operations ---
    void SetIDVatPham(int idvp);
    void BatDauSanXuat();
    // `firstTick`: the wait before the first tick (Manager::restoredFirstTick at a restore).
    Routine sanxuat(double firstTick = 1.0);
    void thuHoach();
    Routine delayThuHoach();
    // Finishes the product in production for time / 60 + 1 diamonds; notice 1 when short. Only
    // while a product is being made with time left: nothing else is ever charged.
    void dungKimCuong();
    void SaveGame();

    // The diamonds a finish costs with `secondsLeft` to go: 1 below a minute, 2 up to 119 s, ...
    static int diamondPrice(int secondsLeft);
    const std::vector<int>& finished() const { return xong_; }
    int openSlots() const;
    // The product's record, or nullptr for an id outside the catalogue.
    const SanPhamNM* product(int id) const;

    void start() override;
    void onDestroy() override;
    void lateUpdate(float dt) override;
    bool wantsPointer() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

private:
    // The factory stands on the map: the layout's, or a bought one whose place is confirmed.
    bool placed() const;
    void firstStart();
    Node* part(std::size_t i) const;
    Node* body() const { return part(0); }
    Vec2 bodyPoint() const;
    int fullTime(int id) const;
    // The head is finished: it joins the finished list (saved first) and leaves the queue.
    void complete();
    void moveHeadToFinished();
    void writeQueue();
    void writeFinished();
    void showIdle(bool idle);
    void showMarkers();
    void showIndicator();
    void launch(double firstTick = 1.0);
    void notify();

    Engine& engine_;
    RoutineHandle routine_;
    std::vector<int> xong_; // the finished products waiting, as saved
};

} // namespace production

// Wraps every factory template of the catalogue so that the factories it makes get
// production::NhaMay, with five finished markers and type 0's idle ornament. Call it once after
// addStructureTemplates.
void addFactoriesToTemplates(TemplateRegistry& templates, Engine& engine, const Catalogues& catalogues);

} // namespace farm
