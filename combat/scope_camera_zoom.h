#pragma once
// A separate scope camera with its own zoom: each frame its field of view shows the zoom of the frame
// before, and holding "ZoomIn" or "ZoomOut" draws the zoom towards maxZoom or minZoom (ZoomOut last, so it
// wins when both are held).

#include "platform/engine/behaviour.h"

class ScopeCameraZoom : public Behaviour {
public:
    float zoom = 0.0f;  // the camera's field of view, taken at start
    float maxZoom = 1.0f;
    float minZoom = 20.0f;

    void Start() override;
    void Update() override;
};
