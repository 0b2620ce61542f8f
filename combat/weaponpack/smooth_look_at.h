#pragma once
// Turns its object towards a target a little each frame, after the frame's steps moved them.

#include "platform/engine/behaviour.h"
#include "platform/engine/transform.h"

class smoothLookAt : public Behaviour {
public:
    Ref<Transform> target;
    float damping = 6.0f;  // share of the remaining turn made per second

    void LateUpdate() override;
};
