#pragma once
// The canvas shown while the player is in the lobby; once the player has joined a room it shows the
// current-room canvas.

#include "platform/room/room_callbacks_behaviour.h"

class RoomCanvases;

class ConnectionToRoomCanvas : public RoomCallbacksBehaviour {
public:
    void FirstInitialize(RoomCanvases* canvases);
    void Show();
    void Hide();

    void OnJoinedRoom() override;

private:
    Ref<RoomCanvases> _roomCanvases;
};
