/*
 * Switches its own object through CanvasVisibility and passes a join on to the canvas holder,
 * which FirstInitialize must have handed over first; until then a join changes no canvas here.
 */
#include "match/connection_to_room_canvas.h"

#include "match/canvas_visibility.h"
#include "match/room_canvas_switch.h"
#include "platform/engine/game_object.h"

void ConnectionToRoomCanvas::FirstInitialize(RoomCanvasSwitch* canvases) {
    _roomCanvases = canvases;
}

void ConnectionToRoomCanvas::Show() {
    CanvasVisibility::Show(GetGameObject());
}
void ConnectionToRoomCanvas::Hide() {
    CanvasVisibility::Hide(GetGameObject());
}

void ConnectionToRoomCanvas::OnJoinedRoom() {
    if (_roomCanvases) _roomCanvases->ShowCurrentRoom();
}
