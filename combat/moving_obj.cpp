/*
 * Each fixed step picks the direction from the current x before it moves, so the object passes an
 * end point by part of a step before it turns back.
 */
#include "combat/moving_obj.h"

#include "platform/engine/engine_clock.h"

void MovingObj::Start() {
    myTransform = &GetTransform();
}

void MovingObj::FixedUpdate() {
    if (!myTransform || !pointA || !pointB) return;
    const float x = myTransform->Position().x;
    if (x < pointA->Position().x) {
        direction = 1;
    } else if (x > pointB->Position().x) {
        direction = -1;
    }
    myTransform->Translate(
        Vector3(Time::deltaTime() * STEP_SCALE * static_cast<float>(direction) * speed, 0, 0));
}
