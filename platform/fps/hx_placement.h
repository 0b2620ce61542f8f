#pragma once
// Where something is put: a position and a rotation, as a spawn point or a respawner gives them.

#include "platform/core/math_types.h"

struct hx_Placement {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
};
