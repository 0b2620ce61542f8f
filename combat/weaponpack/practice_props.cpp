/*
 * Knocks a target down when its health runs out and raises it again from a coroutine, and springs
 * a trip wire once.
 */
#include "combat/weaponpack/practice_props.h"

#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace {
const Vector3 TIP_OVER{-90.0f, 0.0f, 0.0f};  // falls over backwards
}  // namespace

void PracticeTarget::Damage(float damage) {
    // Hits on a fallen target are ignored, so only one StandUpLater runs at a time.
    if (down) return;
    ++hits;
    hitpoints -= damage;
    if (hitpoints <= 0.0f) FallOver();
}

void PracticeTarget::FallOver() {
    down = true;
    ++downs;
    GetTransform().localRotation = GetTransform().localRotation.Value() * Euler(TIP_OVER);
    StartCoroutine(StandUpLater());
}

Routine PracticeTarget::StandUpLater() {
    co_await Wait(standUpTime);
    // The opposite turn about the same local axis undoes the fall.
    GetTransform().localRotation = GetTransform().localRotation.Value() * Euler(-TIP_OVER);
    hitpoints = maxhitpoints;
    down = false;
}

void tripwire::OnTriggerEnter(Collider& other) {
    if (sprung || other.Tag() != "Player" || !armed) return;
    sprung = true;
    armed->SetActive(true);
}
