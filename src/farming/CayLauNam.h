// The fruit tree: grows in real time, bears one fruit, is harvested and grows again; takes water.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

#include <string>

namespace farm {

class Engine;
class Node;
class Skeleton;
class Sprite;
class TemplateRegistry;
struct Catalogues;
struct CayLauNam;

namespace farming {

// On every fruit tree ("CayTao" from the start, "caylaunam"+i+j bought). The tree is never empty:
// it grows from the moment it is made, counts down once a second (saving "time"/"timethuc"+name
// before each decrement, and at once whenever its time starts or changes), catches up on the
// time the game was closed, and shows its stage as a skeleton pose with the stage's own picture:
// "cay non" while more than half the time is left, "ra hoa" from half, "thu hoach" when ripe. A
// short tap harvests a ripe tree or opens the tree timer panel over a growing one; the sickle
// ("liem") harvests a ripe tree it touches; the two waters dragged from the panel ("nuoc1",
// "nuoc2") make the fruit ripe at the next tick or take a quarter of the growth time off.
//
// The component shares its name with the catalogue record farm::CayLauNam, which it reads
// through `idCay` (the template's StructureId). Children of the tree template:
//   0 "cay"      the skeleton (its child 0 "hinh" the tree's picture, the skeleton's one part)
//   1 "DiemTren" the anchor over the crown: the panel, the effects and the flying experience
class CayLauNam : public Component {
public:
    static constexpr double kTapTime = 0.2;
    static constexpr float kTapDistance = 0.5f;
    // The tutorial step at which the starting tree is watered and harvested.
    static constexpr int kTutorialStep = 6;
    static constexpr const char* kWater1Tag = "nuoc1";
    static constexpr const char* kWater2Tag = "nuoc2";
    static constexpr const char* kSickleTag = "liem";
    // The skeleton's poses, one per stage.
    static constexpr const char* kYoung = "cay non";
    static constexpr const char* kBlossom = "ra hoa";
    static constexpr const char* kRipe = "thu hoach";

    explicit CayLauNam(Engine& engine) : engine_(engine) {}

    // --- fields, in the game's order ---
    int idCay = 0;
    int time = 0;
    int timegoc = 0;
    float mouseTime = 0;
    Vec3 vitricu;
    Ref<Skeleton> ske;

    // --- operations ---
    // A new growth period from the full time, saved at once.
    void BatDauTrong();
    // Restores the growth from the keys (start() calls it when the tree has them).
    void SaveGame();
    // The growth routine: one tick a second until the fruit is ripe.
    // `firstTick`: the wait before the first tick (Manager::restoredFirstTick at a restore).
    Routine CayLon(double firstTick = 1.0);
    // Harvests the ripe fruit and starts the next growth period.
    void thuHoach();
    // Water 1 (ripe at the next tick) and water 2 (a quarter of the growth time off). Each takes
    // one unit of its stock and reports the watering; a ripe tree takes nothing (false). With no
    // stock the shop opens on its supplies tab and nothing changes (false).
    bool DungNuoc1();
    bool DungNuoc2();

    bool ripe() const { return time <= 0; }
    bool growing() const { return growth_.id != 0; }
    // The pose and picture of the stage shown.
    const std::string& pose() const { return pose_; }
    Node& anchor() const;
    const farm::CayLauNam& record() const;

    void start() override;
    void onDestroy() override;
    bool wantsPointer() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onContactEnter(Node& other) override;

private:
    bool water(int grade);
    void showStage(const char* pose);
    void launchGrowth(double firstTick = 1.0);
    void stopGrowth();
    void closePanel();
    int tutorialStep() const; // 0 when the tutorial key is missing

    Engine& engine_;
    RoutineHandle growth_;
    std::string pose_;
};

// Wraps the template of every fruit tree of the catalogue (CayLauNam.Cay) so that the trees it
// makes carry the CayLauNam component and the stage poses. Call it once after
// addStructureTemplates (FarmScreen::makeTemplates).
void addTreesToTemplates(TemplateRegistry& templates, Engine& engine, const Catalogues& catalogues);

} // namespace farming

using farming::addTreesToTemplates;

} // namespace farm
