// The children of the shell's panels that the game, its tests and scripts address, and whether
// this is a developer build.
#pragma once

#ifndef FARM_DEVELOPER_BUILD
#define FARM_DEVELOPER_BUILD 0
#endif

namespace farm {

// A developer build (the CMake option FARM_DEVELOPER_BUILD, on in Debug builds) has the
// frame-time switch in the settings panel; a player's build does not.
inline constexpr bool kDeveloperBuild = FARM_DEVELOPER_BUILD != 0;

// Below "DialogSetting".
namespace paths::settings {
inline constexpr const char* kPanel = "Panel";
inline constexpr const char* kTitle = "Panel/Header/Text";
inline constexpr const char* kMusicText = "Panel/Rows/RowMusic/Text";
inline constexpr const char* kMusic = "Panel/Rows/RowMusic/btnMusic";
inline constexpr const char* kSound = "Panel/Rows/RowSound/btnSound";
// Only in a developer build.
inline constexpr const char* kFps = "Panel/Rows/RowFPS/btnFPS";
inline constexpr const char* kQuit = "Panel/btnThoat";
inline constexpr const char* kClose = "Panel/btnClose";
} // namespace paths::settings

// Below "dialogthoatgame".
namespace paths::quit {
inline constexpr const char* kAsk = "Ask";
inline constexpr const char* kQuestion = "Ask/Panel/Text";
inline constexpr const char* kYes = "Ask/Panel/Buttons/btnYes";
inline constexpr const char* kNo = "Ask/Panel/Buttons/btnNo";
inline constexpr const char* kMessage = "Message";
} // namespace paths::quit

} // namespace farm
