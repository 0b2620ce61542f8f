#pragma once
// The remote calls the match's relays send from their own networked view (the connection's object): the
// outcomes the master applied to destructible objects and pickups, for every other peer to repeat. Only the
// master decides these outcomes, so every handler entry accepts the master client alone; a call from anyone
// else is dropped without a word.

#include "platform/core/math_types.h"
#include "platform/engine/message.h"

namespace hx_MPRelayCalls {

// The sender every relay receiver accepts.
inline constexpr RemoteSender RELAY_SENDER = RemoteSender::MASTER;

// view id, the object's health after the hit; to the others, never taken from this device itself
inline constexpr RemoteCall<int, float> RECEIVE_OBJECT_HEALTH{"ReceiveObjectHealth"};
// view id; to the others
inline constexpr RemoteCall<int> RECEIVE_OBJECT_KILL{"ReceiveObjectKill"};
// view id, position, rotation (the respawner places the object by its own rule); to the others
inline constexpr RemoteCall<int, Vector3, Quaternion> RECEIVE_OBJECT_RESPAWN{"ReceiveObjectRespawn"};
// pickup id, the recipient player's id; to the others
inline constexpr RemoteCall<int, int> RECEIVE_PICKUP{"ReceivePickup"};
// pickup id: the master could not give it and it left its fallback; to the others
inline constexpr RemoteCall<int> RECEIVE_PICKUP_FALLBACK{"ReceivePickupFallback"};
// pickup id; to the others
inline constexpr RemoteCall<int> RECEIVE_PICKUP_RESPAWN{"ReceivePickupRespawn"};

}  // namespace hx_MPRelayCalls
