#pragma once
// The one table of scene names the game loads by name, and the build order's fixed points.

#include <string_view>

namespace SceneNames {
inline constexpr const char* SPLASH = "SplashScene";
inline constexpr const char* SIGN_IN = "SignInScene";
inline constexpr const char* FIRST_LOADING = "FirstLoadingScene";
inline constexpr const char* STARTUP_LOADING = "StartUpLoadingScene";
inline constexpr const char* LOADING = "LoadingScene";
inline constexpr const char* MENU = "MenuScene";
inline constexpr const char* SINGLE_MODE_MENU = "SingleModeMenu";
inline constexpr const char* MULTIPLAYER_MODE_MENU = "MultiplayerModeMenu";
inline constexpr const char* WEAPON_SHOP_MENU = "WeaponShopMenu";
inline constexpr const char* WOF = "WofScene";
inline constexpr const char* CHOOSE_SHOOTING_RANGE = "ChooseSceneShootingRange";
inline constexpr const char* OFFLINE_MAPS[] = {"SPMap1U", "SPMap2U", "SPMap3U", "SPMap4U", "SPMap5U"};
// The shooting range's levels, each also its stored unlock key; the first is open from the start.
inline constexpr const char* SHOOTING_RANGES[] = {"ShootingRange1", "ShootingRange2", "ShootingRange3"};
inline constexpr const char* ONLINE_MAP_PREFIX = "MPMap";  // + map choice + 1
inline constexpr const char* DEFAULT_ONLINE_MAP = "MPMap1";
inline constexpr int ONLINE_MAP_COUNT = 3;  // "MPMap1" to "MPMap3"
inline constexpr const char* KIT_DEMO_MENUS[] = {"ORMAMP_HelipadEscape_Menu", "Map2_Menu"};
// The waiting room starts its match by this build index.
inline constexpr int MATCH_BUILD_INDEX = 4;

inline bool IsOfflineMap(std::string_view name) {
    for (const char* map : OFFLINE_MAPS) {
        if (name == map) return true;
    }
    return false;
}
}  // namespace SceneNames
