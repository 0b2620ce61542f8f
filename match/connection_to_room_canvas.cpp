/*
 * Showing and hiding act on this object through the shared canvas helper. Joining a room reaches
 * the current-room canvas through the holder given to FirstInitialize; without either, the join
 * changes nothing here.
 */
#include "match/connection_to_room_canvas.h"

#include "match/canvas_visibility.h"
#include "match/current_room_canvas.h"
#include "match/room_canvases.h"
#include "platform/engine/game_object.h"

void ConnectionToRoomCanvas::FirstInitialize(RoomCanvases* canvases) {
    _roomCanvases = canvases;
}

void ConnectionToRoomCanvas::Show() {
    CanvasVisibility::Show(GetGameObject());
}
void ConnectionToRoomCanvas::Hide() {
    CanvasVisibility::Hide(GetGameObject());
}

void ConnectionToRoomCanvas::OnJoinedRoom() {
    if (_roomCanvases && _roomCanvases->GetCurrentRoomCanvas() != nullptr)
        _roomCanvases->GetCurrentRoomCanvas()->Show();
}
