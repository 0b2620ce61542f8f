/*
 * Hands a pickup's contents to the player's selector once, then destroys the pickup; a touch that
 * finds no selector leaves it in place for a later one.
 */
#include "combat/weaponpack/pack_pickup.h"

#include "combat/weaponpack/weaponselector.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

void PackPickup::Start() {
    if (!inventory) inventory = weaponselector::FindOnRig(player, PickupName());
}

void PackPickup::OnTriggerEnter(Collider& other) {
    if (taken || other.GetGameObject().Tag() != PLAYER_TAG) return;
    // Retries the lookup in case Start found none.
    if (!inventory) inventory = weaponselector::FindOnRig(player, PickupName());
    if (!inventory) return;
    taken = true;
    Give(*inventory);
    inventory->playSwithSound();
    GetGameObject().OwnerWorld().Destroy(&GetGameObject());
}
