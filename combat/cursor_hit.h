#pragma once
// Feeds a head-look controller: every late update its target is this object's world position.

#include "platform/engine/behaviour.h"
#include "platform/engine/head_look_controller.h"

class CursorHit : public Behaviour {
public:
    Ref<HeadLookController> headLookVehicle;
    Ref<HeadLookController> headLookHelicopter;  // kept for the editor's data; not used

    void LateUpdate() override;
};
