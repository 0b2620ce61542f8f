#pragma once
// The player's use ray: on the frame the rig's "Interact" button goes down it is cast from its own position
// along its forward direction, and the object it hits and that object's children are sent "Action".

#include "platform/core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"

class InputRig;

class UseScript : public Behaviour {
public:
    static constexpr float DEFAULT_RAY_DISTANCE = 2.0f;  // m

    float maxRayDistance = DEFAULT_RAY_DISTANCE;  // m
    int layerMask = DEFAULT_RAYCAST_LAYERS;       // what the ray can hit
    RaycastHit hit;                               // the last hit of the ray
    Ref<GameObject> target;                       // the last object used

    void Update() override;

private:
    Ref<InputRig> m_Rig;  // the level's, found on first use
};
