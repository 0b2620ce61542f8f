#pragma once
// The canvas of the room the player is in, with its leave menu.

#include "platform/engine/behaviour.h"

class LeaveRoomMenu;
class RoomCanvasSwitch;

class CurrentRoomCanvas : public Behaviour {
public:
    Ref<LeaveRoomMenu> _leaveRoomMenu;

    // Keeps the holder and hands it to the leave menu.
    void FirstInitialize(RoomCanvasSwitch* canvases);
    void Show();
    void Hide();
    LeaveRoomMenu* GetLeaveRoomMenu() const;

private:
    Ref<RoomCanvasSwitch> _roomCanvases;
};
