/*
 * Ties the inventory's reset to the end of the player's Dead activity.
 */
#include "platform/fps/hx_player_inventory.h"

#include "platform/engine/game_object.h"

void hx_PlayerInventory::OnEnable() {
    hx_Inventory::OnEnable();
    hx_PlayerEventHandler* player = GetComponentInParent<hx_PlayerEventHandler>();
    if (player == nullptr) return;
    WhileEnabled(player->Dead.OnStop(this, [this] {
        // Read at each respawn, so a change needs no new enable.
        if (ResetOnRespawn) Reset();
    }));
}
