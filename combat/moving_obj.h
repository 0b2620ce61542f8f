#pragma once
// A sliding target that runs to and fro along the world x axis between two end points: below A's x it heads
// for B, beyond B's x back for A, and in between it keeps its direction.

#include "platform/core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/transform.h"

class MovingObj : public Behaviour {
public:
    static constexpr float STEP_SCALE = 60.0f;  // `speed` is in metres per 1/60 s

    Ref<Transform> pointA;
    Ref<Transform> pointB;
    float speed = 1.0f;
    int direction = 1;
    Ref<Transform> myTransform;  // its own, taken when it starts

    void Start() override;
    void FixedUpdate() override;
};
