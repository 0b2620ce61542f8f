/*
 * Turns the model by pointer movement about the axis DragAxis supplies, which a subclass can
 * replace. Awake records the rotation that ReturnToStart steps back to.
 */
#include "meta/touch_rotate.h"

#include <algorithm>

#include "platform/core/rotation_math.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"

void TouchRotate::Awake() {
    storedRotation = GetTransform().localRotation.Value();
}

void TouchRotate::OnMouseDrag() {
    if (!rotationAllowed) return;
    const std::optional<Vector3> axis = DragAxis();
    if (!axis) return;
    const float degrees = -(MousePointer::GetAxis(MousePointer::AXIS_X) * rotationSpeed * DRAG_FACTOR);
    GetTransform().Rotate(*axis * degrees);
}

void TouchRotate::ReturnToStart() {
    // A physics step of 0.01 s gives 0.5, half the remaining way; from 0.02 s up, one call goes
    // all the way.
    const float t = std::min(Time::fixedDeltaTime() * 50.0f, 1.0f);
    GetTransform().localRotation = Slerp(GetTransform().localRotation.Value(), storedRotation, t);
}
