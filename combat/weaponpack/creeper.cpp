#include "combat/weaponpack/creeper.h"

void creeper::Awake() {
    PackEnemy::Awake();
    if (animator) attackId = animator->IdOf("attack");
}

void creeper::Update() {
    SetSpeed(agent && walkspeed != 0.0f ? glm::length(agent->velocity) / walkspeed : 0.0f);
    TrackHurt();
    if (hitpoints <= 0.0f) {
        Die(DEATH_FORCE);
        return;
    }
    bool attack = false;
    Vector3 toPlayer(0.0f);
    if (InViewCone(toPlayer) && agent) {
        if (glm::length(toPlayer) <= attackdistance) {
            agent->isStopped = true;
            attack = true;
        } else {
            agent->speed = runspeed;
            agent->isStopped = false;
            agent->SetDestination(player->GetTransform().Position());
            Face(toPlayer);
        }
    } else {
        dowander();
    }
    if (animator) animator->SetBool(attackId, attack);
}

void creeper::Attack() {
    PackDelivery::ToObjectAndParents(player.Get(), PackReceiver::OPTIONAL, PackMessages::DAMAGE, BLOW_DAMAGE);
}
