// The sign on a locked area of land: a tap opens the purchase panel of that area.
#pragma once

#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

#include <string>
#include <vector>

namespace farm {

class Engine;
struct Catalogues;
struct FarmLayout;

// On each sign "MoRong<k>" of the expansion map, with a hit area. Only the sign of the next area
// (k equal to the expansions bought) is live: a tap (released off the interface, within 0.5 world
// units of the press, held under 0.2 s, in normal play) opens DialogMoRongMap with the sign's
// level, coins and factory product, and blinks the sign's child 0: shown, then hidden and shown
// every 0.2 s, three flashes ending hidden. Any other sign, or any sign after the last area,
// does nothing.
class MoRongMap : public Component {
public:
    static constexpr double kTapTime = 0.2;
    static constexpr float kTapDistance = 0.5f;

    MoRongMap(Engine& engine, int area, int capmo, int sotien, int idvp);

    // --- fields, in the game's order ---
    float mouseTime = 0;
    Vec3 vitricu{};
    int capmo = 1;
    int sotien = 0;
    int idvp = 0;

    // The area this sign sells (0 the first expansion).
    int area() const { return area_; }
    // This sign is the one of the next area.
    bool live() const;

    void nhapNhay();

    bool wantsPointer() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

private:
    Routine delay();

    Engine& engine_;
    int area_;
};

// What the game expects of the signs beside the catalogues, one message per problem: each sign's
// product is a factory product, made by a factory (and from ingredients) that the sign's level
// unlocks, so the land can be bought without diamonds once the level is reached.
std::vector<std::string> checkExpansionSigns(const FarmLayout& layout, const Catalogues& catalogues);

// The level at which a factory product can first be made: its factory's and every ingredient's
// (products in turn), or -1 for a product no factory makes.
int levelToMake(const Catalogues& catalogues, int product);

} // namespace farm
