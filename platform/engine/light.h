#pragma once
// A light in the scene. Headless it lights nothing: it keeps what the game sets, for tests to read.

#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"

class Light : public Behaviour {
public:
    float intensity = 1.0f;
    float range = 10.0f;
    Color color;
};
