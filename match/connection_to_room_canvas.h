#pragma once
// The canvas shown while the player is in the lobby; once the player has joined a room it shows the
// current-room canvas.

#include "platform/engine/behaviour.h"
#include "platform/room/room_callbacks.h"

class RoomCanvasSwitch;

class ConnectionToRoomCanvas : public Behaviour, public RoomCallbacks {
public:
    void FirstInitialize(RoomCanvasSwitch* canvases);
    void Show();
    void Hide();

    void OnJoinedRoom() override;

private:
    Ref<RoomCanvasSwitch> _roomCanvases;
};
