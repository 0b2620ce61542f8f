#pragma once
// The player's inventory with the game's starting weapons: when it starts, weapon k (item type itemType[k-1],
// k from 1 to 16) is given when the player is not the local one (a remote player's copy holds all 16), when
// k is 1 or 8, or when the shop stored "Weapon"+k as 1 (bought or won); then this is the state a respawn
// goes back to.

#include <vector>

#include "platform/fps/hx_item_type.h"
#include "platform/fps/hx_player_inventory.h"

class GamePlayerInventory : public hx_PlayerInventory {
public:
    std::vector<Ref<hx_ItemType>> itemType;  // weapon k at k - 1

    // Whether weapon k is given at start to a player that is local or not, by the stored keys.
    static bool StartsWith(int k, bool isLocalPlayer);

    void Start() override;
};
