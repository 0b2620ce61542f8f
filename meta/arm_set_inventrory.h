#pragma once
// On the first-person arms: when they start, the arms wear the material of the stored uniform row (row 1
// when none is stored; row 0, logged, when the stored row has no material).

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/material.h"

class ArmSetInventrory : public Behaviour {
public:
    std::vector<Ref<Material>> armMaterial;  // indexed like the uniform rows

    void Start() override;
};
