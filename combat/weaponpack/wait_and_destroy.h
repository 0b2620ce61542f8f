#pragma once
// Removes its object `waitTime` seconds after it starts.

#include "platform/engine/behaviour.h"

class waitAndDestroy : public Behaviour {
public:
    float waitTime = 5.0f;  // seconds

    void Start() override;
};
