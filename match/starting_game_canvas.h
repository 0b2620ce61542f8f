#pragma once
// The canvas shown while the waiting room's match is about to load.

#include "platform/engine/behaviour.h"

class RoomCanvasSwitch;

class StartingGameCanvas : public Behaviour {
public:
    void FirstInitialize(RoomCanvasSwitch* canvases);
    void Show();
    void Hide();

private:
    Ref<RoomCanvasSwitch> _roomCanvases;
};
