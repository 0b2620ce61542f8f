/*
 * Gives a struck dynamic body a new horizontal velocity.
 */
#include "combat/weaponpack/pushbodies.h"

#include "platform/engine/character_controller.h"
#include "platform/engine/rigidbody.h"

void pushbodies::OnControllerColliderHit(const ControllerColliderHit& hit) {
    if (!hit.collider) return;
    Rigidbody* body = hit.collider->AttachedRigidbody();
    if (body == nullptr || body->IsKinematic()) return;
    // A y of -0.5 returns here; -0.2 still pushes.
    if (hit.moveDirection.y < MAX_DOWNWARD_SHARE) return;
    // Replaces the velocity outright, so vertical speed becomes zero.
    body->SetVelocity(Vector3(hit.moveDirection.x, 0.0f, hit.moveDirection.z) * pushPower);
}
