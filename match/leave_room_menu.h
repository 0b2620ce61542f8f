#pragma once
// The buttons that take the player out of a room (back to the lobby) or out of the lobby (to the menu).

#include "platform/engine/behaviour.h"
#include "platform/room/room_callbacks.h"

class RoomCanvasSwitch;

class LeaveRoomMenu : public Behaviour, public RoomCallbacks {
public:
    void FirstInitialize(RoomCanvasSwitch* canvases);

    // Leaves the room, shows the lobby's canvas and hides the room's.
    void OnClick_LeaveRoom();
    // Disconnects, ends the connection object that would otherwise outlive the lobby, and goes to the menu.
    void OnClick_LeaveLobby();

private:
    Ref<RoomCanvasSwitch> _roomCanvases;
};
