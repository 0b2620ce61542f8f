#pragma once
// The remote calls that go through a player's own networked view (view id actor × 1000 + 1). The master
// sends the respawn, kill and drop calls; the player's owner sends the shot and its activities, and every
// handler entry of those declares PLAYER_VIEW_SENDER, so no peer can count shots or start activities for a
// player it does not control.

#include "platform/core/math_types.h"
#include "platform/engine/message.h"

namespace hx_MPPlayerCalls {

// Who may send a call announced by the player itself: only the owner of the player's view.
inline constexpr RemoteSender PLAYER_VIEW_SENDER = RemoteSender::OWNER;

// weapon index, fire position, fire rotation; to all, so the owner counts its own shot inside the send
inline constexpr RemoteCall<int, Vector3, Quaternion> FIRE_WEAPON{"FireWeapon"};
// position, rotation; to all, from the master
inline constexpr RemoteCall<Vector3, Quaternion> RECEIVE_PLAYER_RESPAWN{"ReceivePlayerRespawn"};
// to all, from the master
inline constexpr RemoteCall<> RECEIVE_PLAYER_KILL{"ReceivePlayerKill"};

// The activity relays, to the others.
inline constexpr RemoteCall<> START_CROUCH{"Start_Crouch"};
inline constexpr RemoteCall<> STOP_CROUCH{"Stop_Crouch"};
inline constexpr RemoteCall<> START_RUN{"Start_Run"};
inline constexpr RemoteCall<> STOP_RUN{"Stop_Run"};
inline constexpr RemoteCall<> START_ATTACK{"Start_Attack"};
inline constexpr RemoteCall<> STOP_ATTACK{"Stop_Attack"};
inline constexpr RemoteCall<> START_ZOOM{"Start_Zoom"};
inline constexpr RemoteCall<> STOP_ZOOM{"Stop_Zoom"};
inline constexpr RemoteCall<> START_RELOAD{"Start_Reload"};
inline constexpr RemoteCall<> STOP_RELOAD{"Stop_Reload"};
inline constexpr RemoteCall<> START_CLIMB{"Start_Climb"};
inline constexpr RemoteCall<> STOP_CLIMB{"Stop_Climb"};
inline constexpr RemoteCall<> START_OUT_OF_CONTROL{"Start_OutOfControl"};
inline constexpr RemoteCall<> STOP_OUT_OF_CONTROL{"Stop_OutOfControl"};
// weapon index the activity was started with
inline constexpr RemoteCall<int> START_SET_WEAPON{"Start_SetWeapon"};

}  // namespace hx_MPPlayerCalls
