#pragma once
// The weapon pack's rig pushes loose bodies: a dynamic rigid body the rig's capsule walks into is set
// moving along the walk, unless the rig was coming down onto it.

#include "platform/engine/behaviour.h"

class pushbodies : public Behaviour {
public:
    float pushPower = 2.0f;

    // Below this downward share of the move, the rig is landing on the body rather than walking into it.
    static constexpr float MAX_DOWNWARD_SHARE = -0.3f;

    void OnControllerColliderHit(const ControllerColliderHit& hit) override;
};
