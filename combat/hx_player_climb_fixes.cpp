/*
 * Holds the player in place on a climbable by overriding root, body, look and animation speed in
 * each LateUpdate of a climb. Find caches the player's components once, and OnEnable binds the two
 * Climb callbacks. OnStart_Climb must run before the first climbing frame, because it saves the
 * look sensitivity and the rotation that WhileClimbing then works with. OnStop_Climb hands these
 * back to the player.
 */
#include "combat/hx_player_climb_fixes.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/animator.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_body_animator.h"
#include "platform/fps/hx_climbable.h"
#include "platform/fps/hx_fp_body_animator.h"
#include "platform/fps/hx_fp_input_mobile.h"
#include "platform/fps/hx_hierarchy.h"
#include "platform/fps/hx_player_bindings.h"
#include "platform/fps/hx_player_event_handler.h"

// Whichever of OnEnable and Start comes first does the search. found is set even when nothing
// turns up, so later calls repeat the first answer and do not search again.
bool hx_PlayerClimbFixes::Find() {
    if (found) return m_Player != nullptr;
    found = true;
    GameObject& root = hx_Hierarchy::Root(GetTransform()).GetGameObject();
    m_Player = root.GetComponentInChildren<hx_PlayerEventHandler>(true);
    m_BodyAnimator = root.GetComponentInChildren<hx_BodyAnimator>(true);
    m_Animator = m_BodyAnimator != nullptr ? m_BodyAnimator->BodyAnimator() : nullptr;
    m_FPInput = root.GetComponentInChildren<hx_FPInputMobile>(true);
    return m_Player != nullptr;
}

void hx_PlayerClimbFixes::Start() {
    Find();
    // Only a first-person body animator marks the local player; for the others the look
    // sensitivity is neither saved nor changed.
    m_IsLocal = dynamic_cast<const hx_FPBodyAnimator*>(m_BodyAnimator) != nullptr;
}

void hx_PlayerClimbFixes::OnEnable() {
    if (!Find()) return;
    m_Player->Register(hx_PlayerBindings<hx_PlayerClimbFixes>(this)
                           .OnStart(hx_ActivityId::CLIMB, &hx_PlayerClimbFixes::OnStart_Climb)
                           .OnStop(hx_ActivityId::CLIMB, &hx_PlayerClimbFixes::OnStop_Climb));
}

void hx_PlayerClimbFixes::OnDisable() {
    if (m_Player != nullptr) m_Player->Unregister(*this);
}

void hx_PlayerClimbFixes::OnStart_Climb() {
    m_LastHealth = m_Player->Health.Get();
    // Saved here because WhileClimbing sets it to 0 each frame; read any later, the backup would
    // be 0.
    if (m_IsLocal && m_FPInput != nullptr) m_MouseSensBak = m_FPInput->HorizontalLookSensitivity();
    FindClimbable();
}

// Takes the first climbable in the order the sphere query returns them, not the nearest. If none
// is in reach, the stored rotation and position stay as they were.
void hx_PlayerClimbFixes::FindClimbable() {
    const Transform& body = m_BodyAnimator != nullptr ? m_BodyAnimator->GetTransform() : GetTransform();
    for (Collider* collider : Physics::OverlapSphere(body.Position(), CLIMBABLE_SEARCH_RADIUS)) {
        const hx_Climbable* climbable = collider->GetComponentInChildren<hx_Climbable>();
        if (climbable == nullptr) continue;
        const Transform* parent = climbable->GetTransform().Parent();
        m_ForcedRotation = parent != nullptr ? EulerAngles(parent->Rotation()) : Vector3(0.0f);
        m_ClimbablePosition = climbable->GetTransform().Position();
        return;
    }
}

void hx_PlayerClimbFixes::LateUpdate() {
    if (m_Player == nullptr) return;
    // The body animator may wake after this component was first enabled: its animator is taken then.
    if (m_Animator == nullptr && m_BodyAnimator != nullptr) m_Animator = m_BodyAnimator->BodyAnimator();
    if (m_Player->Climb.Active()) {
        WhileClimbing();
    } else if (m_Animator != nullptr && m_Animator->speed != 1.0f) {
        // A climb can end with the animator slowed almost to 0, which would freeze the animations
        // that follow.
        m_Animator->speed = 1.0f;
    }
}

void hx_PlayerClimbFixes::WhileClimbing() {
    if (m_IsLocal && m_FPInput != nullptr) m_FPInput->SetHorizontalLookSensitivity(0.0f);
    Transform& root = hx_Hierarchy::Root(m_Player->GetTransform());
    // Pitch is read afresh from the root each frame, while yaw and roll stay as FindClimbable
    // stored them.
    m_ForcedRotation.x = EulerAngles(root.Rotation()).x;
    root.SetRotation(Euler(m_ForcedRotation));
    if (m_BodyAnimator != nullptr) {
        Transform& body = m_BodyAnimator->GetTransform();
        // The body animator may sit on the root itself; the climb offsets would then move the
        // whole player.
        if (&body != &root) {
            body.localPosition = m_BodyAnimator->ClimbOffset;
            body.localRotation = Euler(m_BodyAnimator->ClimbRotationOffset);
        }
    }
    // Depth of the climbable in this component's own axes: at z = 0.7 the root is shifted by 0.3,
    // at 1 or more not at all.
    const float z = GetTransform().InverseTransformPoint(m_ClimbablePosition).z;
    if (z < 1.0f) root.Translate(root.Forward() * -(1.0f - std::fabs(z)));
    const float y = root.Position().y;
    if (m_Animator != nullptr) {
        if (std::fabs(std::fabs(y) - std::fabs(m_LastYPos)) < STILL_HEIGHT) {
            // At 60 frames a second the factor is about 0.83, leaving some 16% of the speed after
            // ten still frames. The cap matters for frames longer than 0.02 s: one of 0.04 s would
            // otherwise double the speed.
            m_Animator->speed *= std::min(Time::deltaTime() * 50.0f, 0.99f);
        } else {
            m_Animator->speed = 1.0f;
        }
    }
    m_LastYPos = y;
    const float health = m_Player->Health.Get();
    // Compared with the previous frame's health, so one hit starts one wait, and healing merely
    // raises the mark for the next comparison.
    if (health < m_LastHealth) StartCoroutine(LetGo());
    m_LastHealth = health;
}

Routine hx_PlayerClimbFixes::LetGo() {
    co_await Wait(LET_GO_DELAY);
    if (m_Player != nullptr) static_cast<void>(m_Player->Climb.TryStop());
}

void hx_PlayerClimbFixes::OnStop_Climb() {
    if (m_IsLocal && m_FPInput != nullptr) m_FPInput->SetHorizontalLookSensitivity(m_MouseSensBak);
    if (m_BodyAnimator != nullptr && &m_BodyAnimator->GetTransform() != &hx_Hierarchy::Root(GetTransform()))
        m_BodyAnimator->GetTransform().localPosition = Vector3(0.0f);
    // Euler angles may read 350 for a slight upward pitch; DeltaAngle turns that into -10, the
    // signed form. The held rotation is cleared only after this line has used it.
    m_Player->Rotation.Set(Vector2(Mathf::DeltaAngle(0.0f, m_ForcedRotation.x), m_ForcedRotation.y));
    m_ForcedRotation = Vector3(0.0f);
}
