#pragma once
// The remote calls of the level's networked bodies, platforms and switches. Each goes to the master client,
// which alone simulates the level; its handler entry refuses what the master must not act on, silently,
// and the handler checks the sender's player (reach, closeness) before it acts.

#include "platform/core/math_types.h"
#include "platform/engine/message.h"
#include "platform/fps/hx_interactable.h"

namespace hx_MPBodyCalls {

// A client's player entered a moving platform's trigger: the master starts the platform if the player is
// within REQUEST_DISTANCE of it. Through the platform's view.
inline constexpr RemoteCall<> REQUEST_AUTO_START{"RequestAutoStart"};
// direction, point: a client's player walked into a pushable body. Through the body's view.
inline constexpr RemoteCall<Vector3, Vector3> REQUEST_PUSH_RIGID_BODY{"RequestPushRigidBody"};
// A client's player used a switch: the master uses it for that player. Through the switch's view; a call
// the master would send itself is refused by its entry.
inline constexpr RemoteCall<> REQUEST_INTERACTION{"RequestInteraction"};
// The interactable's local message on a client that starts the interaction request.
using hx_InteractableMessages::CLIENT_TRY_INTERACT;

// How near the sender's player must be to a platform or a switch, by the network player's closeness test.
inline constexpr float REQUEST_DISTANCE = 2.0f;

}  // namespace hx_MPBodyCalls
