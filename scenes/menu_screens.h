#pragma once
// The menu screens of the shell as the editor holds them: the options screen (sound, music, gyroscope,
// look sensitivity, nickname) and the rank ladder as panels of the main menu, the player's rank, coins and
// XP on it, the offline map chooser, and their row templates.

#include <string>

class CanvasGroup;
class TemplateRegistry;
class Transform;

namespace menu_screens {

inline constexpr const char* ACHIEVEMENT_ROW = "AchievementButton";
inline constexpr const char* MAP_ROW = "MapButton";
inline constexpr const char* CLICK_SOUND = "ButtonClick";

// The row templates of the ladder and the map chooser.
void AddTemplates(TemplateRegistry& templates);
// On the main menu panel: the player's rank, coins and XP, the game-mode locks, and the buttons that open
// the options and the ladder, whose panels go under `canvas`.
void AddMainMenuScreens(Transform& canvas, CanvasGroup& main);
// The single-player menu: the map chooser with its way back.
void BuildMapChooser();
// The menus' camera (main, with its click-sound source and ears); with hover, the pointer also reaches
// 3D objects in front of it.
void AddMenuCamera(bool withHover);
// The main menu's props: the turning soldier and bullet, a pulsing light and a crate that lights up under
// the pointer.
void AddMenuProps();

}  // namespace menu_screens
