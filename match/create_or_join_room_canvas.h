#pragma once
// The canvas that holds the room list (and the create screen beside it).

#include "platform/engine/behaviour.h"

class RoomCanvasSwitch;
class RoomListingsMenu;

class CreateOrJoinRoomCanvas : public Behaviour {
public:
    Ref<RoomListingsMenu> _roomListingsMenu;

    // Keeps the holder and hands it to the room list.
    void FirstInitialize(RoomCanvasSwitch* canvases);

private:
    Ref<RoomCanvasSwitch> _roomCanvases;
};
