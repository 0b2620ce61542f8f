/*
 * Hands out formation slots to its followers in list order.
 */
#include "platform/agents/squad_captain.h"

#include "platform/agents/formation_follower.h"

void SquadCaptain::SetSquad(const std::vector<Ref<FormationFollower>>& members) {
    squad.clear();
    for (const Ref<FormationFollower>& member : members) {
        if (!member) continue;
        // The slot is the number of members taken so far, so empty handles leave no gap.
        member->Follow(*this, Offset(static_cast<int>(squad.size())));
        squad.push_back(member);
    }
}

// With perRow 2 and spacing 2, slot 0 is (-1, 0, -2), slot 1 (1, 0, -2) and slot 2 (-1, 0, -4).
Vector3 SquadCaptain::Offset(int slot) const {
    const int row = slot / perRow + 1;
    const float across = static_cast<float>(slot % perRow) - static_cast<float>(perRow - 1) * 0.5f;
    return Vector3(across * spacing, 0.0f, -static_cast<float>(row) * spacing);
}
