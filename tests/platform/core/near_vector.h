#pragma once
// Vector comparison within a tolerance, for results of float math.

#include <glm/gtc/epsilon.hpp>

#include "platform/core/math_types.h"

inline bool Near(const Vector3& a, const Vector3& b, float epsilon = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, epsilon));
}
