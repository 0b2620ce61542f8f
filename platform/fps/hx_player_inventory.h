#pragma once
// A player's inventory, which a type test tells apart: it goes back to its initial state when the player
// respawns (unless told otherwise); the game gives the starting weapons when it starts.

#include "platform/fps/hx_inventory.h"

class hx_PlayerInventory : public hx_Inventory {
public:
    bool ResetOnRespawn = true;
};
