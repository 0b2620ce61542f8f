#pragma once
// The crosshair at the centre of the screen, drawn in the immediate-mode GUI pass unless hidden, and by
// default not while the player zooms.

#include <string>

#include "platform/engine/behaviour.h"

class hx_PlayerEventHandler;

class hx_SimpleCrosshair : public Behaviour {
public:
    static constexpr const char* MARK = "+";

    bool Hide = false;
    bool HideOnZoom = true;

    // Whether it is drawn this frame.
    bool Shown() const;

    void Awake() override;
    void OnGUI() override;

private:
    hx_PlayerEventHandler* player = nullptr;  // optional: without one it ignores zoom
};
