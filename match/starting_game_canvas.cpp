/*
 * Shows and hides the object it sits on through CanvasVisibility, and keeps the canvas switch it
 * is handed at set-up.
 */
#include "match/starting_game_canvas.h"

#include "match/canvas_visibility.h"
#include "match/room_canvas_switch.h"
#include "platform/engine/game_object.h"

void StartingGameCanvas::FirstInitialize(RoomCanvasSwitch* canvases) {
    _roomCanvases = canvases;
}

void StartingGameCanvas::Show() {
    CanvasVisibility::Show(GetGameObject());
}
void StartingGameCanvas::Hide() {
    CanvasVisibility::Hide(GetGameObject());
}
