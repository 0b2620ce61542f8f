#pragma once
// Drives the animator of a player's body from the player's values and activities each frame: the local
// move speeds, pitch and yaw, grounded, and one flag per activity. When it wakes it tells the player event
// handler whether this player is the local first-person one (IsLocalP, IsFirstP). It carries the offsets a
// climbing body is held at. The first-person variant (hx_FPBodyAnimator) is the local player's.

#include <string>

#include "platform/core/math_types.h"
#include "platform/engine/animator.h"
#include "platform/engine/behaviour.h"

class hx_PlayerEventHandler;

class hx_BodyAnimator : public Behaviour {
public:
    // The animator's parameter names.
    static constexpr const char* FORWARD = "Forward";
    static constexpr const char* STRAFE = "Strafe";
    static constexpr const char* PITCH = "Pitch";
    static constexpr const char* YAW = "Yaw";
    static constexpr const char* IS_GROUNDED = "IsGrounded";
    static constexpr const char* IS_MOVING = "IsMoving";
    static constexpr const char* IS_CROUCHING = "IsCrouching";
    static constexpr const char* IS_RUNNING = "IsRunning";
    static constexpr const char* IS_ATTACKING = "IsAttacking";
    static constexpr const char* IS_ZOOMING = "IsZooming";
    static constexpr const char* IS_RELOADING = "IsReloading";
    static constexpr const char* IS_CLIMBING = "IsClimbing";
    static constexpr const char* IS_OUT_OF_CONTROL = "IsOutOfControl";
    static constexpr const char* WEAPON_INDEX = "WeaponIndex";

    Vector3 ClimbOffset{0.0f, 0.0f, -0.2f};  // local position of the body while climbing
    Vector3 ClimbRotationOffset{0.0f};       // local Euler angles of the body while climbing, degrees
    float speedDamping = 0.1f;               // seconds the move speeds take to follow

    hx_PlayerEventHandler* Player() const { return player; }
    Animator* BodyAnimator() const { return animator; }

    void Awake() override;
    void Update() override;

protected:
    // Whether the player this body belongs to is the local one: the game's player-type marker says, where
    // the body carries one (hx_GameRules); otherwise the local player is the one with a first-person event
    // handler.
    virtual bool IsLocalPlayerType() const;

    hx_PlayerEventHandler* player = nullptr;
    Animator* animator = nullptr;

private:
    // The animator's parameters, taken once when the body wakes: it sets them all every frame.
    struct ParameterIds {
        Animator::ParameterId forward, strafe, pitch, yaw, grounded, moving, crouching, running, attacking,
            zooming, reloading, climbing, outOfControl, weaponIndex;
    };
    ParameterIds ids;
};
