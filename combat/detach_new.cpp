/*
 * Turns damage and detonate messages into one teardown. ApplyDamage runs hitPoints down and calls
 * Detonate when they run out; Detonate sends its notice and ejects the player before it disables
 * and dismantles the hierarchy, with LoosenWheel giving each wheel its own physics.
 */
#include "combat/detach_new.h"

#include "combat/vehicle_messages.h"
#include "combat/vehicle_script_new.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/transform.h"

using namespace VehicleMessages;

MessageHandlers DetachNEW::Handlers() {
    return {Handler(APPLY_DAMAGE, &DetachNEW::ApplyDamage), Handler(DETONATE, &DetachNEW::Detonate)};
}

void DetachNEW::ApplyDamage(float damage) {
    // Spent hit points ignore further damage: with 30 left, a hit of 50 leaves -20 and detonates,
    // and the next hit returns here.
    if (hitPoints <= 0.0f) return;
    hitPoints -= damage;
    if (hitPoints <= 0.0f) Detonate();
}

void DetachNEW::Detonate() {
    Transform& t = GetTransform();
    GetGameObject().SendMessage(SendMessageOptions::DONT_REQUIRE_RECEIVER, DETONATED);
    // A player held inside would be let go inactive, behind the vehicle's camera.
    VehicleScriptNEW::EjectFrom(t);
    // The list includes this component too; the running call still finishes.
    for (Behaviour* behaviour : GetGameObject().GetComponentsInChildren<Behaviour>(true))
        behaviour->SetEnabled(false);
    if (trigger) trigger->SetActive(false);
    for (const Ref<GameObject>& wheel : unparentWheels) {
        if (wheel) LoosenWheel(*wheel);
    }
    if (explosion && body)
        explosion.Instantiate(body->GetTransform().Position(), body->GetTransform().Rotation());
    while (t.ChildCount() > 0) t.GetChild(0)->SetParent(nullptr);
}

void DetachNEW::LoosenWheel(GameObject& wheel) const {
    wheel.GetTransform().SetParent(nullptr);
    auto* hull = wheel.AddComponent<MeshCollider>();
    if (wheelMesh) hull->SetMesh(wheelMesh);
    hull->SetConvex(true);
    wheel.AddComponent<Rigidbody>()->SetMass(WHEEL_MASS);
}
