#pragma once
// The player's use ray: from its own position along its forward direction; when it hits something on the
// frame the rig's "Interact" button goes down, the hit object and its children are sent "Action".

#include "platform/core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"

class UseScript : public Behaviour {
public:
    static constexpr float DEFAULT_RAY_DISTANCE = 2.0f;  // m

    float maxRayDistance = DEFAULT_RAY_DISTANCE;  // m
    int layerMask = DEFAULT_RAYCAST_LAYERS;       // what the ray can hit
    RaycastHit hit;                               // the last hit of the ray
    Ref<GameObject> target;                       // the last object used

    void Update() override;
};
