/*
 * Brings the preview models in line with the stored keys, creating those that are absent. The test
 * is made per key, so a model appended to the list later gets its own key while the stored ones
 * keep their values.
 */
#include "meta/weapon_set_inventory.h"

#include "platform/engine/game_object.h"
#include "platform/store/secure_prefs.h"
#include "shell/game_store.h"

void WeaponSetInventory::Start() {
    GameStore::Init();
    WeaponSet();
}

void WeaponSetInventory::WeaponSet() {
    for (size_t i = 0; i < weaponShopItems.size(); ++i) {
        const std::string key = weaponKey + std::to_string(i);
        GameObject* model = weaponShopItems[i].Get();
        if (SecurePrefs::HasKey(key)) {
            // Any stored value other than 1 hides the model.
            const bool shown = SecurePrefs::GetInt(key) == 1;
            if (model != nullptr) {
                model->SetActive(shown);
                if (shown && cameraFrontPosition)
                    model->GetTransform().SetPosition(cameraFrontPosition->Position());
            }
        } else if (static_cast<int>(i) == defWeaponSet) {
            SecurePrefs::SetInt(key, 1);
            if (model != nullptr) model->SetActive(true);  // where it stands
        } else {
            SecurePrefs::SetInt(key, 0);
        }
        SecurePrefs::Save();
    }
}
