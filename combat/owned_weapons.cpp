/*
 * Looks in the free list before the store, so weapons 1 and 8 need no stored key.
 */
#include "combat/owned_weapons.h"

#include <algorithm>
#include <string>

#include "shell/game_store.h"

namespace OwnedWeapons {

bool IsOwned(int k) {
    if (std::find(std::begin(FREE), std::end(FREE), k) != std::end(FREE)) return true;
    return GameStore::GetInt("Weapon" + std::to_string(k), 0) == 1;
}

}  // namespace OwnedWeapons
