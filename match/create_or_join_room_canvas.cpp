/*
 * Passes the holder on to the room list, which is skipped when unset.
 */
#include "match/create_or_join_room_canvas.h"

#include "match/room_canvases.h"
#include "match/room_listings_menu.h"

void CreateOrJoinRoomCanvas::FirstInitialize(RoomCanvases* canvases) {
    _roomCanvases = canvases;
    if (_roomListingsMenu) _roomListingsMenu->FirstInitialize(canvases);
}
