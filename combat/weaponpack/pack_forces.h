#pragma once
// A push at a world point, as the pack's hits and deaths give it: the force through the body's centre plus
// the turn it makes about that centre.

#include <glm/geometric.hpp>

#include "platform/core/math_types.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/transform.h"

namespace PackForces {

inline void PushAt(Rigidbody& body, const Vector3& push, const Vector3& point) {
    body.AddForce(push);
    body.AddTorque(glm::cross(point - body.GetTransform().Position(), push));
}

}  // namespace PackForces
