// The video panel: four gifts, each for watching one rewarded video.
#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace farm {

class Engine;
class Node;

// One instance, on "DialogXemVideo" under the HUD, opened by "btnVideo". A gift's button asks the
// video loader (MobileRewardAd) to show a video for it; the loader calls PhanThuong when the
// video's reward is earned. Coins and diamonds fly to the HUD and are credited on landing, held
// meanwhile in the saved ledger of rewards in flight; the supplies are added at once and the HUD's
// supply count follows.
//
//   "DialogXemVideo"      a Panel of the panel stack
//     0 "Backdrop"        dim backdrop that keeps presses off the farm
//     1 "Frame"           the window, a column under 0 "Header" (0 "Text"): 1 "Text" what to
//                         do, 2 "Gifts", a row of "Gift0".."Gift3", each a column of 0 "Name",
//                         1 "Picture" (0 "Icon", 1 "Amount"), 2 "btnXem" (0 "Face": 0 "Icon",
//                         1 "Text"); 3 "btnClose" on the corner
class DialogXemVideo : public Component {
public:
    static DialogXemVideo* instance;
    static constexpr const char* kName = "DialogXemVideo";
    // The four gifts by `idVP`.
    static constexpr int kCoins = 100, kDiamonds = 5, kSupplies = 2;
    static constexpr int kGifts = 4;

    explicit DialogXemVideo(Engine& engine) : engine_(engine) {}
    ~DialogXemVideo() override;

    // --- fields, in the game's order ---
    std::string phanbon = "svg:tool_fertiliser1";
    std::string nuoc = "svg:tool_water1";
    int idVP = 0;

    // --- operations ---
    // During the tutorial notice 18 only; otherwise only in normal play ("move" 1).
    void Open();
    void Close();
    // The gift buttons 0 to 3: show a video for gift `id`, or notice 10 when none is loaded.
    void btnXem(int id);
    // Credits gift `idVP`, then closes the panel. Only the video loader calls it.
    void PhanThuong();

    bool isOpen() const;

    void awake() override { instance = this; }
    void onDestroy() override;

private:
    void setShown(bool on);
    Engine& engine_;
};

// The children of "DialogXemVideo" the game and its scripts address (registered with the panel
// stack, which the panel sweep checks). The gifts are found by their own names too ("Gift1").
namespace paths::video {
inline constexpr const char* kFrame = "Frame";
inline constexpr const char* kTitle = "Frame/Header/Text";
inline constexpr const char* kText = "Frame/Text";
inline constexpr const char* kClose = "Frame/btnClose";
// The parts of a gift's card, below gift(i, part).
inline constexpr const char* kGiftName = "Name";
inline constexpr const char* kGiftIcon = "Picture/Icon";
inline constexpr const char* kGiftAmount = "Picture/Amount";
inline constexpr const char* kGiftWatch = "btnXem";
inline std::string gift(int i, const char* part) {
    std::string path = "Frame/Gifts/Gift";
    path.append(std::to_string(i)).append("/").append(part);
    return path;
}
} // namespace paths::video

// Builds "DialogXemVideo" under the HUD canvas `gui`, closed; registers it with the panel stack
// and makes "btnVideo" open it. The farm's manager must be in the scene already.
Node& buildXemVideo(Engine& engine, Node& gui);

} // namespace farm
