#pragma once
// The messages vehicles, their users and their damage senders talk by, each declared once with its
// argument types; how each is delivered is said beside it and is the sender's to follow.

#include "platform/engine/message.h"

namespace VehicleMessages {

// A use request: the player's use ray sends it to the object it hit and that object's children, no
// receiver required. A vehicle script gets in when it is out.
inline constexpr Message<> ACTION{"Action"};
// A pilot is in (true) or out (false). Sent to the vehicle object's own components.
inline constexpr Message<bool> STATUS{"Status"};
// The yaw, in degrees, a player who got out faces: sent to the player object, no receiver required.
inline constexpr Message<float> SET_ROTATION{"SetRotation"};
// Blows a damageable vehicle up; its health invokes it by name after its delay.
inline constexpr Message<> DETONATE{"Detonate"};
// A vehicle is blowing up, before it goes: sent by what detonates it to the vehicle object's own
// components, no receiver required (what networks the vehicle tells the other devices).
inline constexpr Message<> DETONATED{"Detonated"};
// Damage, in hit points, that the level's damage senders deliver to a damageable vehicle or crate.
inline constexpr Message<float> APPLY_DAMAGE{"ApplyDamage"};

}  // namespace VehicleMessages
