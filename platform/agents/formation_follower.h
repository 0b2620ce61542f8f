#pragma once
// Keeps its agent at its place around its captain while the agent is not fighting: each frame the place is
// the captain's position plus the offset turned by the captain's heading, and the agent walks there once
// the place has moved `repathDistance`. An agent that sees a target fights on its own; one whose captain is
// gone stays where it is.

#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"

class AgentBase;
class SquadCaptain;

class FormationFollower : public Behaviour {
public:
    float repathDistance = 0.5f;  // metres the place moves before the agent is sent again

    void Awake() override;
    void Update() override;

    void Follow(SquadCaptain& leader, const Vector3& place);
    SquadCaptain* Captain() const { return captain.Get(); }
    // Where it should stand now; its own position without a captain.
    Vector3 Place() const;

private:
    AgentBase* agent = nullptr;  // on its own object
    Ref<SquadCaptain> captain;
    Vector3 offset{0.0f};
    Vector3 sent{0.0f};  // the place it last walked to
    bool hasSent = false;
};
