/*
 * Copies a player's state into the animator of its body once per frame. Awake finds the event
 * handler above and the animator below, fetches the parameter ids and settles whether the player
 * is local, so it has to run before Update. Update then reads the handler's values and activities
 * and writes them to the animator.
 */
#include "platform/fps/hx_body_animator.h"

#include <optional>

#include "platform/core/log.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_fp_player_event_handler.h"
#include "platform/fps/hx_game_rules.h"

void hx_BodyAnimator::Awake() {
    player = GetComponentInParent<hx_PlayerEventHandler>();
    animator = GetComponentInChildren<Animator>(true);
    if (animator != nullptr) {
        Animator& a = *animator;
        // The list is positional and has to follow the field order of ParameterIds; a swapped pair
        // would still compile and drive the wrong parameter.
        ids = {a.IdOf(FORWARD),           a.IdOf(STRAFE),      a.IdOf(PITCH),        a.IdOf(YAW),
               a.IdOf(IS_GROUNDED),       a.IdOf(IS_MOVING),   a.IdOf(IS_CROUCHING), a.IdOf(IS_RUNNING),
               a.IdOf(IS_ATTACKING),      a.IdOf(IS_ZOOMING),  a.IdOf(IS_RELOADING), a.IdOf(IS_CLIMBING),
               a.IdOf(IS_OUT_OF_CONTROL), a.IdOf(WEAPON_INDEX)};
    }
    if (player == nullptr) {
        Debug::LogError("hx_BodyAnimator on " + GetGameObject().GetName() +
                        " has no hx_PlayerEventHandler above it; it animates nothing.");
        return;
    }
    const bool local = IsLocalPlayerType();
    player->IsLocalP = local;
    player->IsFirstP = local;
}

bool hx_BodyAnimator::IsLocalPlayerType() const {
    // The game's player-type marker decides where the body carries one.
    if (const std::optional<bool> marked = hx_GameRules::IsLocalPlayerType(GetTransform())) return *marked;
    return dynamic_cast<const hx_FPPlayerEventHandler*>(player) != nullptr;
}

void hx_BodyAnimator::Update() {
    if (player == nullptr || animator == nullptr || !animator->IsActiveAndEnabled()) return;
    // Speeds in the body's own frame: forward along its facing, strafe to its right.
    // The body's turn is worked out once for both axes.
    const Quaternion facing = player->GetTransform().Rotation();
    const Vector3 velocity = player->Velocity.Get();
    const float dt = Time::deltaTime();
    // The dot product with a turned axis gives a signed speed: a body facing +x that moves at (3,
    // 0, 0) gets forward 3 and strafe 0, and backing away gives forward -3.
    animator->SetFloat(ids.forward, glm::dot(velocity, facing * Vector3(0, 0, 1)), speedDamping, dt);
    animator->SetFloat(ids.strafe, glm::dot(velocity, facing * Vector3(1, 0, 0)), speedDamping, dt);
    const Vector2 rotation = player->Rotation.Get();
    animator->SetFloat(ids.pitch, rotation.x);
    animator->SetFloat(ids.yaw, rotation.y);
    animator->SetBool(ids.grounded, player->Grounded.Get());
    // Vertical speed is left out, so a straight fall at (0, -5, 0) is not moving, while (0.3, 0,
    // 0.4) has length 0.5 and is.
    animator->SetBool(ids.moving, glm::length(Vector3(velocity.x, 0.0f, velocity.z)) > 0.1f);
    animator->SetBool(ids.crouching, player->Crouch.Active());
    animator->SetBool(ids.running, player->Run.Active());
    animator->SetBool(ids.attacking, player->Attack.Active());
    animator->SetBool(ids.zooming, player->Zoom.Active());
    animator->SetBool(ids.reloading, player->Reload.Active());
    animator->SetBool(ids.climbing, player->Climb.Active());
    animator->SetBool(ids.outOfControl, player->OutOfControl.Active());
    animator->SetInteger(ids.weaponIndex, player->CurrentWeaponIndex.Get());
}
