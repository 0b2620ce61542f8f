#pragma once
// Leads a squad: it takes its followers and gives each a place in its formation, rows of `perRow` behind it
// `spacing` metres apart. It sits beside the captain's own AgentBase.

#include <vector>

#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"

class FormationFollower;

class SquadCaptain : public Behaviour {
public:
    float spacing = 2.0f;  // metres between places
    int perRow = 2;        // places side by side

    // The squad: each follower follows this captain from now on, at the next free place.
    void SetSquad(const std::vector<Ref<FormationFollower>>& members);
    // The place of slot `slot`, relative to the captain (x to its right, z ahead).
    Vector3 Offset(int slot) const;
    const std::vector<Ref<FormationFollower>>& Squad() const { return squad; }

private:
    std::vector<Ref<FormationFollower>> squad;
};
