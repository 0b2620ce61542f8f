#pragma once
// The canvas of the room the player is in, with its leave menu.

#include "platform/engine/behaviour.h"

class LeaveRoomMenu;
class RoomCanvases;

class CurrentRoomCanvas : public Behaviour {
public:
    Ref<LeaveRoomMenu> _leaveRoomMenu;

    // Keeps the holder and hands it to the leave menu.
    void FirstInitialize(RoomCanvases* canvases);
    void Show();
    void Hide();
    LeaveRoomMenu* GetLeaveRoomMenu() const;

private:
    Ref<RoomCanvases> _roomCanvases;
};
