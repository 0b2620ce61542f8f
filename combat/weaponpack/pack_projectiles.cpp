/*
 * Moves the pack's projectiles and explosives and ends them. Each waits for its cause, be it
 * contact, spent hit points, a timer or a detonate call, then spawns its effects and destroys its
 * own object. The arrow differs: it lodges in what it hits. The rocket, explosive and molotov pass
 * their end through FirstEnd with their own exploded flag, so the effects appear once.
 */
#include "combat/weaponpack/pack_projectiles.h"

#include "combat/weaponpack/playercontroller.h"
#include "platform/engine/character_controller.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_fp_controller.h"

namespace {

// Marks the object's end; the first call only, so two causes in one frame make one end.
bool FirstEnd(bool& ended) {
    if (ended) return false;
    ended = true;
    return true;
}

void Remove(Behaviour& behaviour) {
    behaviour.GetGameObject().OwnerWorld().Destroy(&behaviour.GetGameObject());
}

}  // namespace

// A framework controller wins over the pack's own rig when the world has both.
Collider* rocket::ShooterCapsule(const World& world) {
    if (const auto* framework = world.FindObjectOfType<hx_FPController>()) return framework->Capsule();
    if (const auto* rig = world.FindObjectOfType<playercontroller>(true))
        return rig->GetGameObject().GetComponent<CharacterController>();
    return nullptr;
}

void rocket::Start() {
    // The life first: a scene without a shooter's capsule still loses its stray rockets.
    GetGameObject().OwnerWorld().Destroy(&GetGameObject(), waitTime);
    Collider* own = GetGameObject().GetComponent<Collider>();
    Collider* shooter = ShooterCapsule(GetGameObject().OwnerWorld());
    // Without this the rocket could burst against the capsule of whoever fired it.
    if (own != nullptr && shooter != nullptr) Physics::IgnoreCollision(*own, *shooter);
}

void rocket::Update() {
    if (auto* body = GetGameObject().GetComponent<Rigidbody>())
        body->AddRelativeForce(Vector3(0.0f, 0.0f, speed));
}

void rocket::OnCollisionEnter(const Collision&) {
    if (!FirstEnd(exploded)) return;
    if (explosion) explosion.Instantiate(GetTransform().Position(), IdentityRotation());
    Remove(*this);
}

void arrow::Start() {
    StartCoroutine(Lifetime());
}

// The timer removes only an arrow still in flight; one that has stuck by then stays.
Routine arrow::Lifetime() {
    co_await Wait(waitTime);
    if (!stuck) Remove(*this);
}

void arrow::Update() {
    if (stuck) return;
    if (auto* body = GetGameObject().GetComponent<Rigidbody>())
        body->AddRelativeForce(Vector3(0.0f, 0.0f, speed));
}

// Setting stuck first ends the thrust in Update and ignores further contacts. The flight direction
// is read before the arrow is attached to its target, then used for the push.
void arrow::OnCollisionEnter(const Collision& collision) {
    if (stuck || !collision.collider) return;
    stuck = true;
    Transform& self = GetTransform();
    const Vector3 flight = self.Forward();
    Collider& target = *collision.collider;
    self.SetParent(&target.GetTransform());
    self.SetPosition(collision.point);
    if (auto* body = target.GetGameObject().GetComponent<Rigidbody>())
        body->AddForceAtPosition(PUSH * flight, collision.point);
    PackDelivery::ToObjectAndParents(&target.GetGameObject(), PackReceiver::OPTIONAL, PackMessages::DAMAGE,
                                     damage);
    // Only the arrow's Rigidbody is removed, so physics no longer moves it apart from its new
    // parent.
    if (auto* own = GetGameObject().GetComponent<Rigidbody>()) GetGameObject().OwnerWorld().Destroy(own);
}

// Hit points are polled, so the blast comes on the first Update after they reach zero, not inside
// the hit itself.
void explosive::Update() {
    if (hitpoints > 0.0f || !FirstEnd(exploded)) return;
    const Transform& self = GetTransform();
    const Vector3 centre = self.Position();
    if (spawnobject) spawnobject.Instantiate(centre, self.Rotation());
    if (explosion) explosion.Instantiate(centre, IdentityRotation());
    for (Collider* reached : Physics::OverlapSphere(centre, radius)) {
        // The push reaches bodies on the collider's own object; a Rigidbody higher up the
        // hierarchy is not looked for.
        auto* body = reached->GetGameObject().GetComponent<Rigidbody>();
        if (body != nullptr) body->AddExplosionForce(power, centre, radius, UPWARDS_MODIFIER);
    }
    Remove(*this);
}

// Repeated calls neither restart the delay nor start a second explosion.
void remotebomb::detonate() {
    if (detonating) return;
    detonating = true;
    StartCoroutine(explode(waitdetonate));
}

Routine remotebomb::explode(float waitTime) {
    co_await Wait(waitTime);
    // The position is read after the wait, so a bomb that moved meanwhile explodes where it is
    // now.
    if (explosion) explosion.Instantiate(GetTransform().Position(), GetTransform().Rotation());
    Remove(*this);
}

void molotovcocktail::Update() {
    if (hitpoints <= 0.0f) explode();
}

void molotovcocktail::OnCollisionEnter(const Collision&) {
    explode();
}

// Reached from both Update and a collision, possibly in the same frame; the flag lets only the
// first through.
void molotovcocktail::explode() {
    if (!FirstEnd(exploded)) return;
    const Transform& self = GetTransform();
    if (explosion) explosion.Instantiate(self.Position(), self.Rotation());
    if (brokenmodel) brokenmodel.Instantiate(self.Position(), self.Rotation());
    Remove(*this);
}
