#pragma once
// The weapon pack's camera pitch with recoil, on the rig's camera object. The weapons raise `rotationY`
// by their recoil, directly or through `dorecoil`.

#include "platform/engine/behaviour.h"

class camerarotate : public Behaviour {
public:
    float rotationY = 0.0f;  // degrees up

    // The receiver of "dorecoil": kicks the pitch up by the frame time × amount × 20.
    void dorecoil(float amount);
};
