/*
 * Copies a player's state into animator parameters once a frame; no parameter is read back. Awake
 * finds the event handler and the animator and marks the handler as local or not, and Update then
 * polls that handler. If either is missing, Update does nothing.
 */
#include "platform/fps/hx_body_animator.h"

#include "platform/core/log.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_fp_player_event_handler.h"

void hx_BodyAnimator::Awake() {
    player = GetComponentInParent<hx_PlayerEventHandler>();
    animator = GetComponentInChildren<Animator>(true);
    if (player == nullptr) {
        Debug::LogError("hx_BodyAnimator on " + GetGameObject().GetName() +
                        " has no hx_PlayerEventHandler above it; it animates nothing.");
        return;
    }
    // The virtual call lets a subclass decide; both flags get the same answer.
    const bool local = IsLocalPlayerType();
    player->IsLocalP = local;
    player->IsFirstP = local;
}

bool hx_BodyAnimator::IsLocalPlayerType() const {
    return dynamic_cast<const hx_FPPlayerEventHandler*>(player) != nullptr;
}

void hx_BodyAnimator::Update() {
    // Checked each frame, since the animator can be switched off after Awake.
    if (player == nullptr || animator == nullptr || !animator->IsActiveAndEnabled()) return;
    // Speeds in the body's own frame: forward along its facing, strafe to its right.
    const Transform& body = player->GetTransform();
    const Vector3 velocity = player->Velocity.Get();
    const float dt = Time::deltaTime();
    // The dot product is signed: moving at 3 straight backwards gives -3. Only the two speeds are
    // damped; the other parameters take their values at once.
    animator->SetFloat(FORWARD, glm::dot(velocity, body.Forward()), speedDamping, dt);
    animator->SetFloat(STRAFE, glm::dot(velocity, body.Right()), speedDamping, dt);
    const Vector2 rotation = player->Rotation.Get();
    animator->SetFloat(PITCH, rotation.x);
    animator->SetFloat(YAW, rotation.y);
    animator->SetBool(IS_GROUNDED, player->Grounded.Get());
    // Vertical speed is left out: velocity (0, -5, 0) is not moving, while (0.3, -5, 0.4) has flat
    // length 0.5 and is.
    animator->SetBool(IS_MOVING, glm::length(Vector3(velocity.x, 0.0f, velocity.z)) > 0.1f);
    animator->SetBool(IS_CROUCHING, player->Crouch.Active());
    animator->SetBool(IS_RUNNING, player->Run.Active());
    animator->SetBool(IS_ATTACKING, player->Attack.Active());
    animator->SetBool(IS_ZOOMING, player->Zoom.Active());
    animator->SetBool(IS_RELOADING, player->Reload.Active());
    animator->SetBool(IS_CLIMBING, player->Climb.Active());
    animator->SetBool(IS_OUT_OF_CONTROL, player->OutOfControl.Active());
    animator->SetInteger(WEAPON_INDEX, player->CurrentWeaponIndex.Get());
}
