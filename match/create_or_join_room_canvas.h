#pragma once
// The canvas that holds the room list (and the create screen beside it).

#include "platform/engine/behaviour.h"

class RoomCanvases;
class RoomListingsMenu;

class CreateOrJoinRoomCanvas : public Behaviour {
public:
    Ref<RoomListingsMenu> _roomListingsMenu;

    // Keeps the holder and hands it to the room list.
    void FirstInitialize(RoomCanvases* canvases);

private:
    Ref<RoomCanvases> _roomCanvases;
};
