/*
 * Switches its own object through CanvasVisibility and passes the holder on to the leave menu when
 * one is set. GetLeaveRoomMenu hands out a plain pointer, null without a menu.
 */
#include "match/current_room_canvas.h"

#include "match/canvas_visibility.h"
#include "match/leave_room_menu.h"
#include "match/room_canvas_switch.h"
#include "platform/engine/game_object.h"

void CurrentRoomCanvas::FirstInitialize(RoomCanvasSwitch* canvases) {
    _roomCanvases = canvases;
    if (_leaveRoomMenu) _leaveRoomMenu->FirstInitialize(canvases);
}

void CurrentRoomCanvas::Show() {
    CanvasVisibility::Show(GetGameObject());
}
void CurrentRoomCanvas::Hide() {
    CanvasVisibility::Hide(GetGameObject());
}
LeaveRoomMenu* CurrentRoomCanvas::GetLeaveRoomMenu() const {
    return _leaveRoomMenu.Get();
}
