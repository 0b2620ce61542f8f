/*
 * Keeps a weapon model's look in step with three numbers: skin, extra and silencer. DressFromStore
 * builds the store keys, reads the numbers and shows them; SetSkin and SetExtra change the numbers
 * and the model together. SaveWeaponConfiguration writes the numbers back under the same keys, so
 * it needs DressFromStore to have run. How an extra combines with the others depends on the
 * weapon's group from GroupOf.
 */
#include "meta/configure_weapon_script.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/renderer.h"
#include "platform/store/secure_prefs.h"
#include "shell/game_store.h"

// Takes the model index, one less than the number HasSilencerKey takes: weapon 3 is index 2 and
// can combine a silencer with an optic. Indices 3, 4, 11 and 12, and those outside 0 to 15, have
// no extras.
ConfigureWeaponScript::ExtraGroup ConfigureWeaponScript::GroupOf(int weaponIndex) {
    switch (weaponIndex) {
        case 0:
        case 1:
            return ExtraGroup::OneAtATime;
        case 2:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 13:
        case 14:
        case 15:
            return ExtraGroup::SilencerWithSight;
        default:
            return ExtraGroup::NoExtras;
    }
}

void ConfigureWeaponScript::Start() {
    GameStore::Init();
    DressFromStore();
}

void ConfigureWeaponScript::DressFromStore() {
    const std::string prefix = "Weapon" + std::to_string(weaponNumber);
    skinKey = prefix + "Skin";
    skinNumber = SecurePrefs::HasKey(skinKey)
                     ? StoredIndex(skinKey, static_cast<int>(weaponSkinMaterial.size()), "skin")
                     : 0;
    ShowSkin(skinNumber);
    // Must come before SetExtra below, which reads silencerOn: for a weapon that takes both, a
    // stored silencer of 1 and extra 3 leave the silencer and object 3 shown, objects 0 and 2
    // hidden.
    if (HasSilencerKey(weaponNumber)) {
        silencerExtraKey = prefix + "Silencer";
        silencerOn = SecurePrefs::HasKey(silencerExtraKey) ? SecurePrefs::GetInt(silencerExtraKey) : 0;
        SetObjectActive(SILENCER, silencerOn == 1);
    }
    weaponExtraKey = prefix + "Extra";
    if (SecurePrefs::HasKey(weaponExtraKey)) {
        extraNumber = StoredIndex(weaponExtraKey, static_cast<int>(extraWeaponObjects.size()), "extra");
        SetExtra(extraNumber, weaponNumber - 1);
        return;
    }
    // Without a stored extra only the base sight shows; the silencer object is hidden again even
    // when silencerOn is 1.
    extraNumber = BASE_SIGHT;
    for (int i = 0; i < static_cast<int>(extraWeaponObjects.size()); ++i) SetObjectActive(i, i == BASE_SIGHT);
}

int ConfigureWeaponScript::StoredIndex(const std::string& key, int count, const char* what) const {
    const int stored = SecurePrefs::GetInt(key);
    if (stored >= 0 && stored < count) return stored;
    Debug::LogWarning("ConfigureWeaponScript: the stored " + std::string(what) + " " +
                      std::to_string(stored) + " of \"" + key + "\" is not one of the model's " +
                      std::to_string(count) + "; weapon " + std::to_string(weaponNumber) + " uses 0.");
    return 0;
}

void ConfigureWeaponScript::SetSkin(int skin) {
    if (skin < 0 || skin >= static_cast<int>(weaponSkinMaterial.size())) {
        Debug::LogWarning("ConfigureWeaponScript: weapon " + std::to_string(weaponNumber) + " has no skin " +
                          std::to_string(skin) + "; the skin stays " + std::to_string(skinNumber) + ".");
        return;
    }
    skinNumber = skin;
    ShowSkin(skin);
}

void ConfigureWeaponScript::ShowSkin(int skin) {
    Renderer* renderer = GetGameObject().GetComponentInChildren<Renderer>(true);
    // The upper bound is checked again because the default 0 is past the end of an empty material
    // list; the callers never pass a negative skin.
    if (renderer == nullptr || skin >= static_cast<int>(weaponSkinMaterial.size())) return;
    renderer->SetMaterial(weaponSkinMaterial[static_cast<size_t>(skin)]);
}

void ConfigureWeaponScript::SetObjectActive(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(extraWeaponObjects.size())) return;
    if (const Ref<GameObject>& object = extraWeaponObjects[static_cast<size_t>(index)]) object->SetActive(on);
}

void ConfigureWeaponScript::SetExtra(int extraObject, int weaponIndex) {
    const int count = static_cast<int>(extraWeaponObjects.size());
    const ExtraGroup group = GroupOf(weaponIndex);
    // Leaves before the range check, so for these weapons any extra is ignored without a warning.
    if (group == ExtraGroup::NoExtras) return;
    if (extraObject < 0 || extraObject >= count) {
        Debug::LogWarning("ConfigureWeaponScript: weapon " + std::to_string(weaponNumber) + " has no extra " +
                          std::to_string(extraObject) + "; nothing changes.");
        return;
    }
    if (group == ExtraGroup::OneAtATime) {
        extraNumber = extraObject;
        for (int i = 0; i < count; ++i) {
            if (i == extraObject) {
                SetObjectActive(i, true);
            } else if (i != BASE_SIGHT) {
                SetObjectActive(i, false);  // the base sight stays as it is unless it is the one chosen
            }
        }
        return;
    }
    // The silencer joins whatever is mounted, and no object is hidden. From extra 0 extraNumber
    // becomes 1; from optic 3 it stays 3 with silencerOn 1, and a save then stores both.
    if (extraObject == SILENCER) {
        SetObjectActive(SILENCER, true);
        silencerOn = 1;
        if (extraNumber == BASE_SIGHT) extraNumber = SILENCER;  // a mounted optic stays the extra
        return;
    }
    extraNumber = extraObject;
    for (int i = 0; i < count; ++i) {
        if (i == extraObject) {
            SetObjectActive(i, true);
        } else if (i == SILENCER && extraObject != BASE_SIGHT) {
            if (silencerOn == 1) SetObjectActive(i, true);  // an optic keeps a fitted silencer
        } else {
            SetObjectActive(i, false);  // the base hides the silencer too; silencerOn keeps its value
        }
    }
}

void ConfigureWeaponScript::SaveWeaponConfiguration() {
    SecurePrefs::SetInt(skinKey, skinNumber);
    SecurePrefs::SetInt(weaponExtraKey, extraNumber);
    if (HasSilencerKey(weaponNumber)) SecurePrefs::SetInt(silencerExtraKey, silencerOn);
    SecurePrefs::Save();
}
