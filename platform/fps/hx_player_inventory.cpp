/*
 * Listens for the end of the player's Dead activity while enabled; ResetOnRespawn is read at that
 * moment, so changing it mid-game takes effect.
 */
#include "platform/fps/hx_player_inventory.h"

#include "platform/engine/game_object.h"

void hx_PlayerInventory::OnEnable() {
    hx_Inventory::OnEnable();
    hx_PlayerEventHandler* player = GetComponentInParent<hx_PlayerEventHandler>();
    if (player == nullptr) return;
    respawned = player->Dead.OnStop(this, [this] {
        if (ResetOnRespawn) Reset();
    });
}

void hx_PlayerInventory::OnDisable() {
    respawned.Reset();
    hx_Inventory::OnDisable();
}
