// The beehive: bees fetch nectar from ripe clover, and each visit becomes a honey jar.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

#include <string>

namespace farm {

class Engine;
class Node;
class Scene;

// On the beehive ("chuong"+0+j, the pen template of animal 0). Whenever it is idle (no cycle, no
// bee out, fewer than three jars) and a plot shows ripe clover, one bee flies from the hive's
// entrance to that plot, turns the clover into its four-leaf picture, waits 2 s, flies home and
// starts one cycle of the bee's catalogue time; its end adds a jar. A tap collects the jars into
// "slspvatnuoi0", one by one, once at a time. A hive bought but never placed (no "x"+name) does
// nothing until its first place is confirmed. Children: 1 the bees' start and end point, 3 the
// jar icons (the template's comment in world/StructureTemplates.cpp).
class ToOng : public Component {
public:
    static constexpr double kTapTime = 0.2;
    static constexpr float kTapDistance = 0.5f;
    static constexpr double kVisit = 2.0;
    static constexpr double kTurn = 1.0;
    static constexpr double kCollectStep = 0.2;
    static constexpr const char* kBeeTemplate = "ongBay";

    explicit ToOng(Engine& engine) : engine_(engine) {}
    ~ToOng() override;

    // --- fields, in the game's order ---
    std::string ongBay = kBeeTemplate;
    NodeRef posOng;
    int slSp = 0;
    int time = 0;
    int timegoc = 0;
    float speed = 0.7f;
    bool checkOngBay = false;
    float mouseTime = 0;
    Vec3 vitricu;
    NodeRef ObjOdat;
    // The bee out now, if any.
    NodeRef bee;
    bool checkThuHoach = false;

    // --- operations ---
    void checkOnglayMat();
    void OngLayMat(float x, float y);
    void batDauSX();
    // `firstTick`: the wait before the first tick (Manager::restoredFirstTick at a restore).
    Routine SanXuatMatOng(double firstTick = 1.0);
    Routine delayThuHoach();
    void DungKimCuong();

    // Every hive of `scene` looks for clover (a clover plot has ripened).
    static void cloverRipe(Scene& scene);
    // The hive has a place on the farm (its purchase was confirmed).
    bool placed() const;

    void start() override;
    void onDestroy() override;
    bool wantsPointer() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

private:
    void restore();
    void showJars();
    void flyHome(Node& b, bool withNectar);
    void closePanelIfMine();
    void openPanel();

    Engine& engine_;
    RoutineHandle cycle_;
    NodeRef plots_; // the plots' group, looked up once
};

// Adds the flying bee's template "ongBay" (a bee picture on the farm's flight layer).
void addBeeTemplate(class TemplateRegistry& templates);

} // namespace farm
