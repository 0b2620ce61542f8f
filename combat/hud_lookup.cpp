/*
 * Searches afresh on each call and keeps no result, so callers store what they get or ask again.
 * The rig is sought from the asker's world, the player's parts from the main camera.
 */
#include "combat/hud_lookup.h"

#include "platform/core/log.h"
#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_inventory.h"
#include "platform/fps/hx_weapon_handler.h"
#include "platform/touch/input_rig.h"
#include "shell/game_manager.h"

namespace HudLookup {

InputRig* Rig(const Component& asker) {
    return asker.GetGameObject().OwnerWorld().FindObjectOfType<InputRig>();
}

// Logs on every failed call, so it suits a single lookup at start; behaviours that retry each
// frame use Rig.
InputRig* RigOrLog(const Component& asker) {
    InputRig* rig = Rig(asker);
    if (rig == nullptr) Debug::LogError(NO_RIG);
    return rig;
}

hx_WeaponHandler* MainCameraWeaponHandler() {
    Camera* main = Camera::Main();
    if (main == nullptr) return nullptr;
    if (auto* above = main->GetComponentInParent<hx_WeaponHandler>()) return above;
    // The flag includes inactive children, so a handler on a switched-off object is found too.
    return main->GetComponentInChildren<hx_WeaponHandler>(true);
}

hx_Inventory* MainCameraInventory() {
    Camera* main = Camera::Main();
    return main != nullptr ? main->GetComponentInParent<hx_Inventory>() : nullptr;
}

void ShowInterstitial() {
    // Both links are checked, so a button can call this without a game manager and carry on with
    // its own work.
    if (!GameManager::Instance || !GameManager::Instance->monetizationManager) {
        Debug::LogWarning("No game manager with an advertising manager; the interstitial is skipped.");
        return;
    }
    GameManager::Instance->monetizationManager->ShowInterstitial();
}

}  // namespace HudLookup
