#pragma once
// What the lobby's canvases and menus ask of their holder (RoomCanvases) to switch to one another. The
// holder, above them, answers it and hands itself over in FirstInitialize, so none of them reaches up to it.

#include "platform/engine/behaviour.h"

class RoomCanvasSwitch : public Behaviour {
public:
    // Shows the current-room canvas, when there is one.
    virtual void ShowCurrentRoom() = 0;
    // Shows the lobby's canvas and hides the current-room canvas, those of them there are.
    virtual void ShowLobby() = 0;
    // Hides the lobby's canvas, when there is one.
    virtual void HideLobby() = 0;
};
