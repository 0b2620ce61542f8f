/*
 * Refills weapons before the base respawn runs, including those on inactive child objects.
 */
#include "platform/fps/hx_player_respawner.h"

#include "platform/engine/game_object.h"
#include "platform/fps/hx_fp_weapon.h"

void hx_PlayerRespawner::Respawn() {
    for (hx_FPWeapon* weapon : GetGameObject().GetComponentsInChildren<hx_FPWeapon>(true)) weapon->Refill();
    hx_Respawner::Respawn();
}
