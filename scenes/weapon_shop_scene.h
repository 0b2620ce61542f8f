#pragma once
// "WeaponShopMenu" as the editor holds it: the weapon preview (the sixteen models before the camera, each
// dressed from its stored configuration and turned by dragging), the way back, and the rewarded video that
// leads to the wheel.

namespace weapon_shop_scene {
inline constexpr int WEAPON_COUNT = 16;
inline constexpr int DEFAULT_MODEL = 7;  // weapon 8, owned from the start

void BuildWeaponShopMenu();
}  // namespace weapon_shop_scene
