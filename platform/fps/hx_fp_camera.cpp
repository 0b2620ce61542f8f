/*
 * Holds the view as its own pitch and yaw and writes them out to the transforms. Look input, taken
 * each LateUpdate, and values set through the player's Rotation both pass through SetRotation,
 * which limits the angles before ApplyRotation places them.
 */
#include "platform/fps/hx_fp_camera.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_finite.h"
#include "platform/fps/hx_player_bindings.h"
#include "platform/fps/hx_player_event_handler.h"

void hx_FPCamera::Awake() {
    player = GetComponentInParent<hx_PlayerEventHandler>();
    view = GetComponent<Camera>();
    if (player == nullptr)
        Debug::LogError("hx_FPCamera on " + GetGameObject().GetName() +
                        " has no hx_PlayerEventHandler above it; it will not look around.");
    // Starts from the body's heading, so the first turn does not swing the player round to yaw 0.
    if (player != nullptr) yaw = EulerAngles(player->GetTransform().Rotation()).y;
}

void hx_FPCamera::OnEnable() {
    if (player == nullptr) return;
    player->Register(hx_PlayerBindings<hx_FPCamera>(this).Value<Vector2>(
        &hx_PlayerEventHandler::Rotation, [this] { return Vector2(pitch, yaw); },
        [this](const Vector2& v) { SetRotation(v); }));
}

void hx_FPCamera::OnDisable() {
    if (player != nullptr) player->Unregister(*this);
}

// Governs look input alone; SetRotation does not ask it, so setting Rotation still turns a frozen
// or dead player's view.
bool hx_FPCamera::LookAllowed() const {
    return player != nullptr && player->InputAllowGameplay.Get() &&
           !player->IsState(hx_PlayerEventHandler::FREEZE) && !player->Dead.Active();
}

void hx_FPCamera::SetRotation(const Vector2& pitchYaw) {
    if (!hx_IsFinite(pitchYaw)) {
        Debug::LogError("hx_FPCamera on " + GetGameObject().GetName() +
                        " was given a non-finite rotation; the view stays as it was.");
        return;
    }
    // The limit's y is the lower bound and must not exceed x, as std::clamp requires. With the
    // defaults a pitch of 100 becomes 90.
    pitch = std::clamp(pitchYaw.x, RotationPitchLimit.y, RotationPitchLimit.x);
    // Wraps instead of clamping: 350 turned by 20 gives 370, kept as 10.
    yaw = Mathf::Repeat(pitchYaw.y, 360.0f);
    ApplyRotation();
}

void hx_FPCamera::UpdateRotation() {
    if (!LookAllowed()) return;
    const Vector2 look = player->InputRawLook.Get();
    // Looking up is a positive vertical axis, which is a negative pitch.
    SetRotation(Vector2(pitch - look.y, yaw + look.x));
}

void hx_FPCamera::ApplyRotation() {
    // A camera on the player's own object takes both angles; on a child the body takes the yaw.
    if (player != nullptr && &player->GetTransform() == &GetTransform()) {
        GetTransform().SetRotation(Euler(Vector3(pitch, yaw, 0.0f)));
        return;
    }
    if (player != nullptr) player->GetTransform().SetRotation(Euler(Vector3(0.0f, yaw, 0.0f)));
    // Pitch alone, because the yaw already reaches this child through the body's rotation.
    GetTransform().localRotation = Euler(Vector3(pitch, 0.0f, 0.0f));
}

void hx_FPCamera::LateUpdate() {
    UpdateRotation();
    if (view != nullptr && !cameraIsZoomed) view->fieldOfView = RenderingFieldOfView;
}
