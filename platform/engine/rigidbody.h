#pragma once
// A body the physics world moves: mass, gravity, forces and torques, frozen rotation axes. Its object's
// first collider is its shape; the world writes the body's pose back to the transform after each fixed
// step. A kinematic body follows its transform and pushes the dynamic ones it meets.
//
// Values reach the physics world at the next fixed step: a force applies over that step, an impulse at its
// start, and Velocity() reads what the last step left (plus any velocity set since).

#include <cstdint>
#include <iterator>

#include "platform/core/math_types.h"
#include "platform/engine/component.h"

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange, Count };
constexpr const char* FORCE_MODE_NAMES[] = {"Force", "Impulse", "Acceleration", "VelocityChange"};
static_assert(std::size(FORCE_MODE_NAMES) == static_cast<size_t>(ForceMode::Count));

// Axes whose rotation the body keeps, one bit each.
enum RigidbodyConstraints : uint8_t {
    FREEZE_NONE = 0,
    FREEZE_ROTATION_X = 1,
    FREEZE_ROTATION_Y = 2,
    FREEZE_ROTATION_Z = 4,
    FREEZE_ROTATION = 7,
};

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float Mass() const { return mass; }
    void SetMass(float kg);  // above zero
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool on);
    bool IsKinematic() const { return kinematic; }
    void SetKinematic(bool on);
    uint8_t Constraints() const { return constraints; }
    void SetConstraints(uint8_t frozen);
    bool FreezeRotation() const { return constraints == FREEZE_ROTATION; }
    void SetFreezeRotation(bool on) { SetConstraints(on ? FREEZE_ROTATION : FREEZE_NONE); }

    const Vector3& Velocity() const { return velocity; }
    void SetVelocity(const Vector3& v);
    const Vector3& AngularVelocity() const { return angularVelocity; }
    void SetAngularVelocity(const Vector3& w);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // The same in the body's own axes: turned by the body's rotation as it is now, then applied as above.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A push at a world point: the force on the body's centre and the turn it gives about that centre.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A push away from `position` that falls off linearly to nothing at `radius`, measured to the body's
    // centre; `upwardsModifier` moves the push's origin down by that much, lifting what it throws.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

private:
    friend class PhysicsWorld;
    void Changed();

    float mass = 1.0f;
    bool useGravity = true;
    bool kinematic = false;
    uint8_t constraints = FREEZE_NONE;
    Vector3 velocity{0.0f};
    Vector3 angularVelocity{0.0f};
    bool velocitySet = false;  // set by the game since the last step: pushed to the body before the next
    // Gathered until the next fixed step: forces apply over the step, impulses at its start.
    Vector3 force{0.0f};
    Vector3 torque{0.0f};
    Vector3 impulse{0.0f};
    Vector3 torqueImpulse{0.0f};
};
