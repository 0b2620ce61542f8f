/*
 * Setup runs from the holder downwards: the call reaches each menu that is assigned and skips one
 * that is not.
 */
#include "match/create_or_join_room_canvas.h"

#include "match/create_room_menu.h"
#include "match/room_canvas_switch.h"
#include "match/room_listings_menu.h"

void CreateOrJoinRoomCanvas::FirstInitialize(RoomCanvasSwitch* canvases) {
    _roomCanvases = canvases;
    if (_createRoomMenu) _createRoomMenu->FirstInitialize(canvases);
    if (_roomListingsMenu) _roomListingsMenu->FirstInitialize(canvases);
}
