/*
 * Adds the starting weapons after the framework's own start: Start works out whether the player is
 * local and passes each weapon number through StartsWith before giving the item.
 */
#include "combat/game_player_inventory.h"

#include <algorithm>
#include <string>

#include "combat/owned_weapons.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"

bool GamePlayerInventory::StartsWith(int k, bool isLocalPlayer) {
    return !isLocalPlayer || OwnedWeapons::IsOwned(k);
}

void GamePlayerInventory::Start() {
    hx_PlayerInventory::Start();
    const hx_PlayerEventHandler* player = GetComponentInParent<hx_PlayerEventHandler>();
    // Without an event handler the player counts as not local, so ownership is not consulted.
    const bool local = player != nullptr && player->IsLocalP;
    const int types = std::min(static_cast<int>(itemType.size()), OwnedWeapons::WEAPONS);
    for (int k = 1; k <= types; ++k) {
        const Ref<hx_ItemType>& type = itemType[static_cast<size_t>(k - 1)];
        if (!type || !StartsWith(k, local)) continue;
        if (!TryGiveItems(*type, 1))
            Debug::LogWarning("The starting weapon " + std::to_string(k) + " could not be given to " +
                              GetGameObject().GetName() + ".");
    }
    // Must follow the loop, or the saved state would lack these weapons.
    SaveInitialState();
    Refresh();
}
