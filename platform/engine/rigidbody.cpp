/*
 * Setters check their input, store the new value in the component and, for mass, gravity,
 * kinematic state and constraints, tell the physics world through Changed. Velocities are only
 * stored and flagged, while forces and torques add up in four totals kept apart by whether they
 * act over a step or at its start. The relative, positional and explosion pushes work out a
 * world-space vector and hand it to AddForce and AddTorque.
 */
#include "platform/engine/rigidbody.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/world.h"

namespace {
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Refuses a value Bullet must never see, naming the call and the object.
bool Refused(bool finite, const GameObject& object, const char* what) {
    if (finite) return false;
    Debug::LogError(std::string("Rigidbody.") + what + " on " + object.GetName() +
                    " was given a non-finite value; it was refused.");
    return true;
}
}  // namespace

// The body of the destructor runs before the members are destroyed, so the physics world can still
// read this component during the call. The owning object and its world must still exist here.
Rigidbody::~Rigidbody() {
    GetGameObject().OwnerWorld().GetPhysics().RigidbodyChanged(*this);
}

void Rigidbody::Changed() {
    GetGameObject().OwnerWorld().GetPhysics().RigidbodyChanged(*this);
}

void Rigidbody::SetMass(float kg) {
    // The finite check has to come first: NaN <= 0 is false, so the range test below would let NaN
    // through.
    if (Refused(std::isfinite(kg), GetGameObject(), "mass")) return;
    if (kg <= 0.0f) {
        Debug::LogError("Rigidbody.mass on " + GetGameObject().GetName() + " must be above zero; it stays " +
                        std::to_string(mass) + ".");
        return;
    }
    mass = kg;
    Changed();
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity = on;
    Changed();
}

void Rigidbody::SetKinematic(bool on) {
    kinematic = on;
    Changed();
}

void Rigidbody::SetConstraints(uint8_t frozen) {
    // Bits outside the three axis flags are dropped: 13 & 7 gives 5, which freezes X and Z.
    constraints = frozen & FREEZE_ROTATION;
    Changed();
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (Refused(Finite(v), GetGameObject(), "velocity")) return;
    velocity = v;
    velocitySet = true;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (Refused(Finite(w), GetGameObject(), "angularVelocity")) return;
    angularVelocity = w;
    velocitySet = true;
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    if (Refused(Finite(f), GetGameObject(), "AddForce")) return;
    switch (mode) {
        case ForceMode::Force:
            force += f;
            break;
        case ForceMode::Acceleration:
            // Uses the mass at the time of the call; a later SetMass does not rescale what is
            // already gathered. With mass 2, an acceleration of 3 adds a force of 6.
            force += f * mass;
            break;
        case ForceMode::Impulse:
            impulse += f;
            break;
        default:
            impulse += f * mass;
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    if (Refused(Finite(t), GetGameObject(), "AddTorque")) return;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        torque += t;
    else
        torqueImpulse += t;
}

void Rigidbody::AddRelativeForce(const Vector3& f, ForceMode mode) {
    // Checked here as well as in AddForce so that the log names the call the game made.
    if (Refused(Finite(f), GetGameObject(), "AddRelativeForce")) return;
    AddForce(GetTransform().Rotation() * f, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& position, ForceMode mode) {
    if (Refused(Finite(f) && Finite(position), GetGameObject(), "AddForceAtPosition")) return;
    AddForce(f, mode);
    // The lever arm runs from the transform's position to the point: a force (0, 10, 0) applied 2
    // units along X gives the torque (0, 0, 20).
    AddTorque(glm::cross(position - GetTransform().Position(), f), mode);
}

void Rigidbody::AddRelativeTorque(const Vector3& t, ForceMode mode) {
    if (Refused(Finite(t), GetGameObject(), "AddRelativeTorque")) return;
    AddTorque(GetTransform().Rotation() * t, mode);
}

void Rigidbody::AddExplosionForce(float strength, const Vector3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    const bool finite = std::isfinite(strength) && Finite(position) && std::isfinite(radius) &&
                        std::isfinite(upwardsModifier);
    if (Refused(finite, GetGameObject(), "AddExplosionForce")) return;
    // Distance, falloff and direction are all measured from this lowered origin. A body at (3, 0,
    // 0), a blast at zero and a modifier of 4 give the offset (3, 4, 0) and distance 5; radius 10
    // and strength 100 then push with (30, 40, 0).
    const Vector3 origin = position - Vector3(0.0f, upwardsModifier, 0.0f);
    const Vector3 offset = GetTransform().Position() - origin;
    const float distance = glm::length(offset);
    // Leaves the falloff between 0 and 1 for a positive radius. A radius of zero or less means
    // full strength at any distance.
    if (radius > 0.0f && distance > radius) return;
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // At the explosion's very centre there is no direction to push: straight up.
    const Vector3 direction = distance > 1e-6f ? offset / distance : Vector3(0.0f, 1.0f, 0.0f);
    AddForce(direction * (strength * falloff), mode);
}
