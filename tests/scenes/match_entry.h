#pragma once
// A device in a room entering the match as the lobby leaves it: the connection's persistent object with
// view 1 and the match objects beside it, and the spawn request the connection sends on joining. Run with the
// device current.

#include <string>

#include "match/hx_mp_match_calls.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/room/room_client.h"
#include "platform/room/room_view.h"
#include "scenes/match_scenes.h"

inline void EnterMatch(RoomClient& client) {
    World& world = World::Current();
    world.BeginConstruction();
    auto object = GameObject::Create("MPConnection");
    object->AddComponent<RoomView>()->viewId = 1;
    match_scenes::AddMatchObjects(*object);
    world.DontDestroyOnLoad(object.Get());
    world.EndConstruction();
    object->GetComponent<RoomView>()->RPC(hx_MPMatchCalls::REQUEST_INITIAL_SPAWN_INFO,
                                          RpcTarget::MASTER_CLIENT, client.LocalPlayer(), 0,
                                          std::string("Unnamed"));
}
