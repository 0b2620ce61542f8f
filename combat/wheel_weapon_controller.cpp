/*
 * Paints one half of the wheel from what the player carries. Each refresh looks up a missing
 * handler or inventory, then asks per button whether the weapon at that position is held, and sets
 * touch and colour to match.
 */
#include "combat/wheel_weapon_controller.h"

#include "combat/hud_lookup.h"
#include "platform/engine/game_object.h"
#include "platform/fps/hx_fp_weapon.h"
#include "platform/fps/hx_item_type.h"
#include "platform/touch/touch_button.h"
#include "platform/ui/widgets.h"

void WheelWeaponController::OnEnable() {
    ShowWeapons();
}

void WheelWeaponController::ShowWeapons() {
    if (!weaponHandler) weaponHandler = HudLookup::MainCameraWeaponHandler();
    if (!playerInventory) playerInventory = HudLookup::MainCameraInventory();
    for (int i = 0; i < BUTTONS; ++i) {
        GameObject* button = weaponButtons[i].Get();
        if (button == nullptr) continue;
        // The handler's weapon k sits at list position k - 1.
        const hx_FPWeapon* weapon = weaponHandler ? weaponHandler->GetWeapon(wheelStartNo + i + 1) : nullptr;
        const bool held = Holds(weapon);
        // The object is shown either way; an unheld weapon loses only its touch, so its black
        // picture keeps its place.
        button->SetActive(true);
        if (auto* touch = button->GetComponent<TouchButton>()) touch->SetEnabled(held);
        if (auto* picture = button->GetComponent<Image>()) picture->color = held ? HELD : NOT_HELD;
    }
}

// A null weapon, an unset item type or a missing inventory counts as not held.
bool WheelWeaponController::Holds(const hx_FPWeapon* weapon) const {
    return weapon != nullptr && weapon->ItemType && playerInventory &&
           playerInventory->HaveItem(*weapon->ItemType);
}
