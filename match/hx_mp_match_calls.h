#pragma once
// The remote calls of the match object's networked view (shared by the connection, the master and the
// spawner) and of a player's view that the master sends. Each handler entry declares who may send the call.

#include <string>

#include "platform/core/math_types.h"
#include "platform/core/value.h"
#include "platform/engine/message.h"
#include "platform/room/room_player.h"

namespace hx_MPMatchCalls {

// player (the newcomer), id, name; to the master client
inline constexpr RemoteCall<Ref<RoomPlayer>, int, std::string> REQUEST_INITIAL_SPAWN_INFO{
    "RequestInitialSpawnInfo"};
// level name; to one player
inline constexpr RemoteCall<std::string> RECEIVE_LOAD_LEVEL{"ReceiveLoadLevel"};
// id, player, position, rotation, player type name, team number; to all, handled by the spawner
inline constexpr RemoteCall<int, Ref<RoomPlayer>, Vector3, Quaternion, std::string, int>
    RECEIVE_INITIAL_SPAWN_INFO{"ReceiveInitialSpawnInfo"};
inline constexpr RemoteCall<ValueMap> RECEIVE_GAME_STATE{"ReceiveGameState"};
inline constexpr RemoteCall<ValueMap> RECEIVE_PLAYER_STATE{"ReceivePlayerState"};
inline constexpr RemoteCall<> RECEIVE_FREEZE{"ReceiveFreeze"};
inline constexpr RemoteCall<> RECEIVE_UNFREEZE{"ReceiveUnFreeze"};
inline constexpr RemoteCall<> RECEIVE_SCENE_CLEANUP{"ReceiveSceneCleanup"};
// target actor, source actor
inline constexpr RemoteCall<int, int> RECEIVE_WHO_KILLED_WHO{"ReceiveWhoKilledWho"};
// item type name, target position, target yaw, player id, item id, unit amount; through the player's view
inline constexpr RemoteCall<std::string, Vector3, float, int, int, int> RECEIVE_DROP_ITEM{"ReceiveDropItem"};

// The waiting room's, through its own view, to all: the player who picked a team, and the player who is
// leaving the team it picked before. Each names its sender.
inline constexpr RemoteCall<Ref<RoomPlayer>> RPC_SELECTED_TEAM{"RPC_SelectedTeam"};
inline constexpr RemoteCall<Ref<RoomPlayer>> RPC_UNSELECTED_TEAM{"RPC_UnselectedTeam"};

}  // namespace hx_MPMatchCalls
