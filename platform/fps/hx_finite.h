#pragma once
// Whether every component of a vector or rotation is a finite number: the framework refuses the rest, with
// a log line, before it reaches physics.

#include <cmath>

#include "platform/core/math_types.h"

inline bool hx_IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool hx_IsFinite(const Quaternion& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}
