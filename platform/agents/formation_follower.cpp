/*
 * Turns the captain's position and heading into a place each frame and sends the agent there
 * through its navigation agent. Fighting, death or a missing captain suspends this.
 */
#include "platform/agents/formation_follower.h"

#include "platform/agents/agent_base.h"
#include "platform/agents/squad_captain.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/nav/nav_mesh_agent.h"

void FormationFollower::Awake() {
    agent = GetComponent<AgentBase>();
    if (agent == nullptr)
        Debug::LogError("FormationFollower on '" + GetGameObject().GetName() +
                        "': no AgentBase on its object; it keeps no place.");
}

void FormationFollower::Follow(SquadCaptain& leader, const Vector3& place) {
    captain = Ref<SquadCaptain>(&leader);
    offset = place;
    // Forgets the last order, so the new place is walked to however near the old one it is.
    hasSent = false;
}

Vector3 FormationFollower::Place() const {
    if (!captain) return GetTransform().Position();
    const Transform& lead = captain->GetTransform();
    Vector3 forward = lead.Forward();
    forward.y = 0.0f;
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vector3(0, 0, 1);
    // The right-hand side on the ground: forward (0, 0, 1) gives (1, 0, 0).
    const Vector3 right(forward.z, 0.0f, -forward.x);
    return lead.Position() + right * offset.x + forward * offset.z;
}

void FormationFollower::Update() {
    if (agent == nullptr || !captain || agent->IsDead() || agent->IsEngaged() || agent->Nav() == nullptr)
        return;
    const Vector3 place = Place();
    if (hasSent && glm::length(place - sent) < repathDistance) return;
    NavMeshAgent* nav = agent->Nav();
    nav->isStopped = false;
    // Only an accepted destination is remembered, so a refused one is tried again next frame.
    if (nav->SetDestination(place)) {
        sent = place;
        hasSent = true;
    }
}
