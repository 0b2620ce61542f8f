#pragma once
// Whether a value the player's components pass around is finite in every part; a NaN or an infinity must
// never reach physics or a transform.

#include <cmath>
#include <type_traits>

#include "platform/core/math_types.h"

template <typename T>
bool hx_IsFinite(const T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        return std::isfinite(value);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return std::isfinite(value.x) && std::isfinite(value.y);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z) &&
               std::isfinite(value.w);
    } else {
        return true;  // ints, flags, handles: nothing to check
    }
}
