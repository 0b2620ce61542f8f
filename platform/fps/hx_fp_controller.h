#pragma once
// Walks the player's character controller from the player's input move vector: walking, running and
// crouching speeds, a jump from the ground, gravity, the crouch height, and carrying the player along on a
// platform it stands on. It provides the player's position, velocity, grounded, radius, height and platform
// values and obeys the Move and Stop messages. Under the named state "Freeze", when gameplay input is off,
// while out of control or dead, the input is ignored but gravity still acts.

#include <cstdint>
#include <vector>

#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/character_controller.h"
#include "platform/engine/rigidbody.h"
#include "platform/fps/hx_target_event.h"

class hx_PlayerEventHandler;

// How the controller pushes a rigidbody it walks into: a velocity change at the point (simplified) or a
// force scaled by the body's mass (kinetic).
enum class hx_PushMode { Simplified, Kinetic };

namespace hx_ControllerEvents {
// Raised on a rigidbody's object by a client's controller walking into it (direction, point): the body's
// networked copy asks the master to push it, since only the master simulates bodies.
inline const hx_TargetEvent<void(Vector3, Vector3)> PUSH{"Push"};
}  // namespace hx_ControllerEvents

class hx_FPController : public Behaviour {
public:
    float walkSpeed = 4.0f;     // units per second
    float runSpeed = 7.0f;      // while the Run activity is active
    float crouchSpeed = 2.0f;   // while the Crouch activity is active
    float jumpSpeed = 6.0f;     // upward speed given by a jump
    float gravity = 20.0f;      // downward acceleration, units per second squared
    float normalHeight = 2.0f;  // capsule height standing
    float crouchHeight = 1.2f;  // capsule height crouching
    float climbSpeed = 2.0f;    // upward speed per unit of forward input while climbing
    static constexpr hx_PushMode DEFAULT_PUSH_MODE = hx_PushMode::Simplified;
    static constexpr float DEFAULT_PUSH_FORCE = 2.0f;

    hx_PushMode PhysicsPushMode = DEFAULT_PUSH_MODE;
    float PhysicsPushForce =
        DEFAULT_PUSH_FORCE;  // velocity change (simplified) or force per kilogram (kinetic)

    // Where the player stands on its platform, in the platform's local space; kept up to date each step.
    Vector3 PositionOnPlatform{0.0f};

    // Moves the capsule by `delta` now, sliding along what it meets; a non-finite delta is refused.
    void Move(const Vector3& delta);
    // Puts the player at `position` without sweeping; a non-finite one is refused.
    void SetPosition(const Vector3& position);
    // Pushes `body` along `direction` at `point` the way `mode` says; a kinematic body is not pushed.
    void PushRigidbody(Rigidbody& body, const Vector3& direction, hx_PushMode mode, const Vector3& point);
    // The push itself, along the horizontal part of `direction` with `force` (a controller's
    // PhysicsPushForce); also for a pusher that has no controller on this device, with the default values.
    static void PushBody(Rigidbody& body, const Vector3& direction, hx_PushMode mode, float force);
    // What a player standing on `standingOn` moves with: its moving platform, or the kinematic body it
    // belongs to; none for the still level or a body physics moves.
    static Ref<Transform> PlatformOf(Transform& standingOn);

    const Vector3& Velocity() const { return velocity; }
    bool Grounded() const;
    CharacterController* Capsule() const { return capsule; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override;

protected:
    // Called for each rigidbody the capsule walks into: pushes it with the controller's own mode where this
    // device simulates bodies (offline, the master); a client raises "Push" on the body instead.
    virtual void OnRigidbodyHit(Rigidbody& body, const Vector3& direction, const Vector3& point);

private:
    bool InputAllowed() const;
    Vector3 WishVelocity() const;
    void CarryOnPlatform();
    void UpdatePlatform();
    void UpdateHeight();
    void OnStop();
    void OnMoveMessage(Vector3 delta);
    bool CanJump();
    void OnStartJump();

    CharacterController* capsule = nullptr;   // on the same object
    hx_PlayerEventHandler* player = nullptr;  // on the object or a parent
    Vector3 velocity{0.0f};
    Ref<Transform> ground;         // the collider's transform the last move stood on
    Ref<Transform> platformShown;  // the platform PositionOnPlatform is relative to
};
