#pragma once
// The canvas that holds the room list (and the create screen beside it), and the create-or-join menu.

#include "platform/engine/behaviour.h"

class CreateRoomMenu;
class RoomCanvasSwitch;
class RoomListingsMenu;

class CreateOrJoinRoomCanvas : public Behaviour {
public:
    Ref<CreateRoomMenu> _createRoomMenu;
    Ref<RoomListingsMenu> _roomListingsMenu;

    // Keeps the holder and hands it to both menus.
    void FirstInitialize(RoomCanvasSwitch* canvases);

private:
    Ref<RoomCanvasSwitch> _roomCanvases;
};
