/*
 * Each late update copies this object's world position to headLookVehicle, if set.
 */
#include "combat/cursor_hit.h"

#include "platform/engine/transform.h"

void CursorHit::LateUpdate() {
    if (headLookVehicle) headLookVehicle->target = GetTransform().Position();
}
