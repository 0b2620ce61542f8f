/*
 * Settles where a weapon's shots start and whether it is silenced. For the silencer,
 * RefreshSilencer finds the weapon's index, StoredSilencer builds the key and reads it, and
 * Silencer turns the value into a state without touching the store.
 */
#include "combat/game_weapon_shooter.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_weapon_handler.h"
#include "shell/game_store.h"

namespace {
bool UsesExtraKey(int k) {
    return k == 1 || k == 2;
}
}  // namespace

GameWeaponShooter::SilencerState GameWeaponShooter::Silencer(int k, std::optional<int> stored,
                                                             const SilencerState& before) {
    if (UsesExtraKey(k)) {
        if (!stored) return {0, before.silencerOn};
        // A stored 3 gives weapon 1 {3, true}, but weapon 5, by the rule below, {3, false}.
        return {*stored, *stored != 0};
    }
    if (!stored) return {before.silencer, false};
    return {*stored, *stored == 1};
}

GameWeaponShooter::SilencerState GameWeaponShooter::StoredSilencer(int k, const SilencerState& before) {
    const std::string key = "Weapon" + std::to_string(k) + (UsesExtraKey(k) ? "Extra" : "Silencer");
    std::optional<int> stored;
    // An absent key must stay distinct from a stored 0: for weapon 1, absence keeps silencerOn as
    // it was, while 0 clears it.
    if (GameStore::HasKey(key)) stored = GameStore::GetInt(key);
    return Silencer(k, stored, before);
}

Transform* GameWeaponShooter::ChooseDefaultSpawnPoint() {
    const std::string& weapon = GetGameObject().GetName();
    const char* tag = weapon == ROCKET_LAUNCHER ? ROCKET_TAG : weapon == CROSSBOW ? ARROW_TAG : nullptr;
    if (tag != nullptr) {
        // If no object carries the tag, the framework's choice applies.
        if (Ref<GameObject> point = GameObject::FindWithTag(tag)) return &point->GetTransform();
    }
    return hx_FPWeaponShooter::ChooseDefaultSpawnPoint();
}

void GameWeaponShooter::RefreshSilencer() {
    const hx_WeaponHandler* handler = GetComponentInParent<hx_WeaponHandler>();
    const int k = handler != nullptr ? handler->CurrentWeaponIndex() : 0;
    const SilencerState state = StoredSilencer(k, {silencer, silencerOn});
    silencer = state.silencer;
    silencerOn = state.silencerOn;
}
