/*
 * Checks health first each frame, then sight, and wanders only when neither ends the update. Sight
 * sets the look weight, which the animator callback passes on in the head look.
 */
#include "combat/weaponpack/trooper_npc.h"

#include "platform/engine/collider.h"

void TrooperNPC::Update() {
    TrackHurt();
    if (hitpoints <= 0.0f) {
        Die(DEATH_FORCE);
        return;
    }
    // A destroyed player, or a scene without one, leaves the soldier wandering.
    Vector3 toPlayer(0.0f);
    if (InViewCone(toPlayer) && agent) {
        const Vector3 position = GetTransform().Position();
        RaycastHit hit;
        // The player's collider must be the first one hit, so a wall within the mask leaves the
        // soldier wandering.
        if (Physics::Raycast(position, toPlayer, hit, viewdistance, mask) && hit.collider &&
            hit.collider->GetGameObject().Tag() == "Player") {
            agent->isStopped = true;
            agent->updateRotation = false;
            lookweight = 1.0f;
            Face(hit.collider->GetTransform().Position() - position);
            return;
        }
    }
    dowander();
}

void TrooperNPC::WanderPace() {
    if (agent) SetSpeed(glm::length(agent->velocity));
}

void TrooperNPC::OnAnimatorMove() {
    const float dt = Time::deltaTime();
    // Distance over time gives the velocity: 0.05 units in 0.02 seconds is 2.5 per second. A zero
    // dt is skipped because it would divide by zero.
    if (agent && animator && dt > 0.0f) agent->velocity = animator->DeltaPosition() / dt;
    if (target) headLook = {target->Position(), lookweight, BODY_LOOK, 1.0f, 1.0f};
}
