#pragma once
// What a behaviour hears from the room service: the connection, lobby and room callbacks, all no-ops unless
// overridden. A behaviour implements it beside its engine base (`class Menu : public Behaviour, public
// RoomCallbacks`); while the behaviour is enabled the device's room client calls it from its dispatch at the
// start of a frame. The world tells the client of every enable and disable, so there is no registration
// for the behaviour to make or to forget.

#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/room/room_player.h"
#include "platform/room/room_types.h"

class RoomCallbacks {
public:
    virtual ~RoomCallbacks() = default;

    virtual void OnConnectedToMaster() {}
    virtual void OnDisconnected(DisconnectCause /*cause*/) {}
    virtual void OnJoinedLobby() {}
    virtual void OnLeftLobby() {}
    virtual void OnRoomListUpdate(const std::vector<RoomInfo>& /*changed*/) {}
    virtual void OnCreatedRoom() {}
    virtual void OnCreateRoomFailed(RoomError /*error*/, const std::string& /*message*/) {}
    virtual void OnJoinedRoom() {}
    virtual void OnJoinRoomFailed(RoomError /*error*/, const std::string& /*message*/) {}
    virtual void OnLeftRoom() {}
    virtual void OnPlayerEnteredRoom(const Ref<RoomPlayer>& /*player*/) {}
    virtual void OnPlayerLeftRoom(const Ref<RoomPlayer>& /*player*/) {}
    virtual void OnMasterClientSwitched(const Ref<RoomPlayer>& /*newMaster*/) {}
    virtual void OnRoomPropertiesUpdate(const ValueMap& /*changed*/) {}
    virtual void OnPlayerPropertiesUpdate(const Ref<RoomPlayer>& /*player*/, const ValueMap& /*changed*/) {}
};
