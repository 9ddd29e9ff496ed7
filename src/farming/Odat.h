// The crop plot: one crop at a time growing in real time, saved, caught up, sown and harvested.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

#include <string>

namespace farm {

class Animator;
class Engine;
class Node;
class Sprite;
class TemplateRegistry;
struct NongSan;

// On every plot object ("odat0", "odat1", ...). It holds the planted crop, its remaining growth
// seconds and the crop picture; plants a seed (paid here, at each planting), saves its timer under
// "id"/"time"/"timethuc" + the plot's name at once and again after each one-second countdown (and
// whenever fertiliser changes it), catches up on
// the time the game was closed when the plot is made, and harvests the ripe crop into "slnongsan"
// + crop. A short tap opens the seed picker, the timer panel or the sickle panel (their
// instances, when the farm has them); the finger passing over an empty plot while sowing ("move" 2) plants
// it, only the plot under the finger (the seed icon it carries plants nothing by itself); the dragged tools
// ("phan1", "phan2", "liem") fertilise or harvest it on contact. A ripe clover (crop 0) is what the bees
// visit: checkCo3La and setCo4La.
//
// It reads the plot template's children: child 0 is the anchor above the plot (panels, the seed
// icon, effects and flights go there), child 0's child 0 the crop picture (a Sprite) with an
// Animator holding "caylon" (addOdat adds that clip).
class Odat : public Component {
public:
    // A press followed within this time and distance by its release is a tap.
    static constexpr double kTapTime = 0.2;
    static constexpr float kTapDistance = 0.5f;
    // Growth time of every crop while the tutorial runs.
    static constexpr int kTutorialGrowth = 5;
    // The contact tags of what touches a plot: the carried seed icon and the three tools.
    static constexpr const char* kFertiliser1Tag = "phan1";
    static constexpr const char* kFertiliser2Tag = "phan2";
    static constexpr const char* kSickleTag = "liem";
    // The seed icon's object name.
    static constexpr const char* kSeedIcon = "GieoHat";
    // The supplies tab of the shop, opened when a fertiliser runs out.
    static constexpr int kSupplyTab = 5;
    // The picture of a clover plot after a bee's visit, unless the template sets another.
    static constexpr const char* kDefaultCo4La = "svg:crop_clover_4";

    explicit Odat(Engine& engine) : engine_(engine) {}

    // --- fields, in the game's order ---
    int idCayTrong = 0;
    int time = 0;
    int timeGoc = 0;
    Ref<Sprite> spr;
    float mouseTime = 0;
    Vec3 vitricu;
    bool checktrong = false;
    std::string Co4La = kDefaultCo4La;

    // --- operations ---
    // Restores the plot from its keys (empty when "time"+name is missing); start() calls it.
    void SaveGame();
    // Plants crop `id` (refused with notice 0 when the coins do not cover its seed).
    // Throws std::out_of_range for an index outside the crop catalogue.
    void trongCay(int id);
    // One growth step: refresh the open timer panel, wait a second, count down, save, show the
    // stage; starts the next step while time is left.
    // `firstTick`: the wait before the first tick (Manager::restoredFirstTick at a restore).
    Routine cayLon(double firstTick = 1.0);
    // Harvests the crop into the warehouse and empties the plot.
    void thuHoach();
    bool checkCo3La() const;
    void setCo4La();

    // The anchor above the plot (child 0), or the plot itself when the template has none.
    Node& anchor() const;
    // Whether the crop picture shows something (empty plots show nothing).
    bool hasPicture() const;
    // Whether a growth routine is pending.
    bool growing() const { return growth_.id != 0; }

    void awake() override;
    void start() override;
    bool wantsPointer() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerEnter(const PointerEvent& e) override;
    void onPointerOver(const PointerEvent& e) override;
    void onContactEnter(Node& other) override;

private:
    const NongSan& crop(int id) const;
    const NongSan* plantedCrop() const;
    void show(const std::string& picture);
    void bounce();
    void launchGrowth(double firstTick = 1.0);
    void stopGrowth();
    void sowHere();
    void fertilise(int grade);
    Node* shownSeedIcon() const;
    int tutorialStep() const; // 0 when the tutorial key is missing
    bool inTutorial() const;

    Engine& engine_;
    RoutineHandle growth_;
    Ref<Animator> anim_;
};

// Puts the plot behaviour on a plot made by the "odat" template: the Odat component, and the
// "caylon" clip on the crop picture (child 0's child 0). Does nothing on a node that already has
// one. Throws std::logic_error when the node lacks the crop picture.
void addOdat(Node& plotRoot, Engine& engine);

// Wraps the registry's "odat" template so that every plot it makes gets addOdat. Call it once
// after addStructureTemplates (FarmScreen::makeTemplates). Throws std::logic_error when the
// registry has no "odat".
void addOdatToPlotTemplate(TemplateRegistry& templates, Engine& engine);

} // namespace farm
