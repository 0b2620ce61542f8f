/*
 * Polls the touch rig once a frame and writes the result into the player's event handler, keeping
 * nothing between frames but its references. Update tests the player and the rig before it calls
 * the three input steps, and these use both without testing again, so an override or a new caller
 * must keep that order.
 */
#include "platform/fps/hx_fp_input_mobile.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_finite.h"
#include "platform/fps/hx_player_event_handler.h"

void hx_FPInputMobile::Awake() {
    player = GetComponentInParent<hx_PlayerEventHandler>();
    if (player == nullptr)
        Debug::LogError("hx_FPInputMobile on " + GetGameObject().GetName() +
                        " has no hx_PlayerEventHandler above it; it passes no input on.");
}

void hx_FPInputMobile::SetHorizontalLookSensitivity(float value) {
    // A non-finite factor would spoil each later look value, so the old sensitivity stays in
    // force.
    if (!hx_IsFinite(value)) {
        Debug::LogError("hx_FPInputMobile: a non-finite look sensitivity was refused.");
        return;
    }
    MouseLookSensitivity.x = value;
}

InputRig* hx_FPInputMobile::Rig() {
    // Looked up while missing: the match turns the rig on after the player exists.
    if (!rig) rig = GetGameObject().OwnerWorld().FindObjectOfType<InputRig>();
    return rig.Get();
}

void hx_FPInputMobile::Update() {
    if (player == nullptr) return;
    if (!player->InputAllowGameplay.Get() || Rig() == nullptr) {
        // Zeros are written rather than the writes skipped; otherwise the handler would keep the
        // last axes and the player would walk on.
        player->InputMoveVector.Set(Vector2(0.0f));
        player->InputRawLook.Set(Vector2(0.0f));
        return;
    }
    InputMove();
    InputCamera();
    InputActivities();
}

void hx_FPInputMobile::InputMove() {
    InputRig* r = Rig();
    player->InputMoveVector.Set(Vector2(r->GetAxis(moveXAxis), r->GetAxis(moveYAxis)));
}

void hx_FPInputMobile::InputCamera() {
    InputRig* r = Rig();
    const Vector2 look(r->GetAxis(lookXAxis), r->GetAxis(lookYAxis));
    player->InputRawLook.Set(look * MouseLookSensitivity);
    Hold(player->Zoom, r->GetButton(zoomButton));
}

void hx_FPInputMobile::InputActivities() {
    InputRig* r = Rig();
    // Jump and reload react to the press itself: one press makes one try, and a refused try is not
    // repeated while the button stays down.
    if (r->GetButtonDown(jumpButton)) (void)player->Jump.TryStart();
    if (r->GetButtonDown(reloadButton)) (void)player->Reload.TryStart();
    Hold(player->Crouch, r->GetButton(crouchButton));
    Hold(player->Run, r->GetButton(runButton));
    Hold(player->Attack, r->GetButton(attackButton));
}

// Compares the button with the activity's state instead of looking for a press, so a refused start
// is tried again each frame while held, and an activity that ended by itself restarts.
void hx_FPInputMobile::Hold(hx_Activity& activity, bool held) {
    if (held && !activity.Active()) (void)activity.TryStart();
    if (!held && activity.Active()) (void)activity.TryStop();
}
