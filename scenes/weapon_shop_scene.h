#pragma once
// "WeaponShopMenu" as the editor holds it: the weapon preview (the sixteen models before the camera, each
// dressed from its stored configuration and turned by dragging), the weapon list with one skin list and one
// extra list per weapon, the detail panel with its buy button and not-enough-coins panels, the way back,
// and the rewarded video that leads to the wheel.

class TemplateRegistry;

namespace weapon_shop_scene {
inline constexpr int WEAPON_COUNT = 16;
inline constexpr int DEFAULT_MODEL = 7;  // weapon 8, owned from the start
inline constexpr const char* SHOP_ROW = "WeaponShopButton";
inline constexpr const char* CLICK_SOUND = "ButtonClick";

// The row template of the shop's lists.
void AddTemplates(TemplateRegistry& templates);
void BuildWeaponShopMenu();
}  // namespace weapon_shop_scene
