#pragma once
// Drops items from a player's inventory as pickups that others can take: the item leaves the inventory
// and its pickup is tossed in front of the player, carrying the units it held. Only the authority drops;
// in a match the master raises "TransmitDropItem" so the relays place the same pickup on the other peers
// through ClientDrop. The drop sound plays while the game manager's sound setting, taken when the dropper
// is enabled, allows.

#include <string>
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/fps/hx_item_pickup.h"

class hx_PlayerItemDropper : public Behaviour {
public:
    struct DropEntry {
        Ref<hx_ItemType> Type;
        ObjectTemplate Pickup;  // holds an hx_ItemPickup of the type
    };

    std::vector<DropEntry> Drops;
    float TossDistance = 1.5f;  // metres in front of the player
    Ref<AudioClip> DropSound;
    bool soundOn = true;

    void OnEnable() override;

    // `units` is how many of a unit type to drop; a weapon drops with what it has loaded.
    bool TryDropItem(hx_ItemType& type, int units = 1);
    // Places a dropped item on this device; an unknown type name is logged and places nothing.
    Ref<hx_ItemPickup> ClientDrop(const std::string& typeName, const Vector3& target, float yaw, int itemID,
                                  int units);

private:
    const DropEntry* Find(const std::string& typeName) const;
};
