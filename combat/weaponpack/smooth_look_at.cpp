/*
 * Eases the object's rotation towards its target, turning less as the gap closes.
 */
#include "combat/weaponpack/smooth_look_at.h"

#include <glm/geometric.hpp>

#include "platform/core/rotation_math.h"
#include "platform/engine/engine_clock.h"

void smoothLookAt::LateUpdate() {
    if (!target) return;
    Transform& self = GetTransform();
    const Vector3 towards = target->Position() - self.Position();
    if (glm::length(towards) <= 0.0f) return;  // on the target: no way to face
    // At 0.02 s a frame, 0.02 * 6 covers 0.12 of the remaining turn.
    self.SetRotation(Slerp(self.Rotation(), LookRotation(towards), Time::deltaTime() * damping));
}
