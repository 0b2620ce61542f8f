#pragma once
// The base of behaviours that hear the room service: while enabled (OnEnable registers it with the device's
// room client, OnDisable removes it) it receives the connection, lobby and room callbacks below, from the
// client's dispatch at the start of a frame. A subclass that overrides OnEnable or OnDisable must call the
// base's to keep hearing them.

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/room/room_player.h"
#include "platform/room/room_types.h"

class RoomView;

class RoomCallbacksBehaviour : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    // The networked view on this object; null when it has none.
    RoomView* View() const;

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
