#pragma once
// A player's inventory, which a type test tells apart: it goes back to its initial state when the player
// respawns (the player's Dead activity stops), unless told otherwise; the game gives the starting weapons
// when it starts.

#include "platform/fps/hx_inventory.h"
#include "platform/fps/hx_player_event_handler.h"

class hx_PlayerInventory : public hx_Inventory {
public:
    bool ResetOnRespawn = true;

    void OnEnable() override;
};
