/*
 * Hands itself to the canvases on waking, then answers their switch requests by showing or hiding
 * the lobby's and the room's canvas. A canvas that isn't set is skipped, so a scene may hold only
 * some of them.
 */
#include "match/room_canvases.h"

#include "match/connection_to_room_canvas.h"
#include "match/create_or_join_room_canvas.h"
#include "match/current_room_canvas.h"

void RoomCanvases::Awake() {
    if (_currentRoomCanvas) _currentRoomCanvas->FirstInitialize(this);
    if (_createOrJoinRoomCanvas) _createOrJoinRoomCanvas->FirstInitialize(this);
    if (_connectionCanvas) _connectionCanvas->FirstInitialize(this);
}

CreateOrJoinRoomCanvas* RoomCanvases::GetCreateOrJoinRoomCanvas() const {
    return _createOrJoinRoomCanvas.Get();
}
CurrentRoomCanvas* RoomCanvases::GetCurrentRoomCanvas() const {
    return _currentRoomCanvas.Get();
}
ConnectionToRoomCanvas* RoomCanvases::GetConnectionCanvas() const {
    return _connectionCanvas.Get();
}

// Leaves the lobby's canvas as it is; showing the room alone also takes a HideLobby call, whereas
// ShowLobby makes both changes itself.
void RoomCanvases::ShowCurrentRoom() {
    if (CurrentRoomCanvas* current = GetCurrentRoomCanvas()) current->Show();
}

void RoomCanvases::HideLobby() {
    if (ConnectionToRoomCanvas* lobby = GetConnectionCanvas()) lobby->Hide();
}

void RoomCanvases::ShowLobby() {
    if (ConnectionToRoomCanvas* lobby = GetConnectionCanvas()) lobby->Show();
    if (CurrentRoomCanvas* current = GetCurrentRoomCanvas()) current->Hide();
}
