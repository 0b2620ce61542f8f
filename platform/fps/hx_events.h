#pragma once
// The first-person framework's global events that the match relays over the network, with their arguments.
// The framework's parts raise them where the outcome happens (a hit, a death, a respawn, a drop, a pickup);
// the match's relays register for them and act on the master client.

#include <string>

#include "platform/core/device_event.h"
#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_placement.h"

class hx_ItemPickup;

namespace hx_Events {

// Online play was ended on this device.
inline const DeviceEvent<> DISCONNECTED{"Disconnected"};
// target, source, damage: the target's health has already been lowered.
inline const DeviceEvent<Ref<Transform>, Ref<Transform>, float> TRANSMIT_DAMAGE{"TransmitDamage"};
// target
inline const DeviceEvent<Ref<Transform>> TRANSMIT_KILL{"TransmitKill"};
// target, where it comes back
inline const DeviceEvent<Ref<Transform>, hx_Placement> TRANSMIT_RESPAWN{"TransmitRespawn"};
// item type name, target position, target yaw, the dropping player's root, item id, unit amount
inline const DeviceEvent<std::string, Vector3, float, Ref<Transform>, int, int> TRANSMIT_DROP_ITEM{
    "TransmitDropItem"};
// the pickup whose give succeeded, the recipient
inline const DeviceEvent<Ref<hx_ItemPickup>, Ref<Transform>> TRANSMIT_PICKUP{"TransmitPickup"};
// a pickup the master could not give, which left what it leaves instead (hx_ItemPickup::LeaveFallback)
inline const DeviceEvent<Ref<hx_ItemPickup>> TRANSMIT_PICKUP_FALLBACK{"TransmitPickupFallback"};
// a pickup that became enabled (again)
inline const DeviceEvent<Ref<hx_ItemPickup>> TRANSMIT_PICKUP_RESPAWN{"TransmitPickupRespawn"};
// a pickup made during play (an item a player dropped), for the pickup registry
inline const DeviceEvent<Ref<hx_ItemPickup>> REGISTER_PICKUP{"RegisterPickup"};
// recipient, text
inline const DeviceEvent<Ref<Transform>, std::string> HUD_TEXT{"HUDText"};

}  // namespace hx_Events
