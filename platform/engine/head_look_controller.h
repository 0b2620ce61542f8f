#pragma once
// The head-look package's controller: turns a rig's head and spine towards a target point in the world.
// Headless, it keeps the point it was given; what turns towards it is the animation's.

#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"

class HeadLookController : public Behaviour {
public:
    Vector3 target{0.0f};  // world
    float effect = 1.0f;   // 0 looks ahead, 1 fully at the target
};
