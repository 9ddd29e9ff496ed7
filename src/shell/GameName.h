// The game's own name, in both languages.
#pragma once

namespace farm {

// What the loading screen's title, the window's title and the README call the game.
inline constexpr const char* kGameNameVi = "Vườn Nắng Mai";
inline constexpr const char* kGameNameEn = "Morning Sun Farm";

// The name in the player's language (`vietnamese`: the language flag).
constexpr const char* gameName(bool vietnamese) {
    return vietnamese ? kGameNameVi : kGameNameEn;
}

} // namespace farm
