/*
 * Keeps the zoom in its own field and writes it to the camera before reading the buttons, so a
 * press shows one frame later.
 */
#include "combat/scope_camera_zoom.h"

#include "combat/camera_controlled_zoom.h"
#include "combat/hud_lookup.h"
#include "platform/core/mathf.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/touch/input_rig.h"

void ScopeCameraZoom::Start() {
    if (const Camera* camera = GetComponent<Camera>()) zoom = camera->fieldOfView;
}

void ScopeCameraZoom::Update() {
    Camera* camera = GetComponent<Camera>();
    if (camera == nullptr) return;
    camera->fieldOfView = zoom;
    const float z = zoom;
    const InputRig* rig = HudLookup::Rig(*this);
    if (rig == nullptr) return;
    // Closes a share of the remaining gap, so it slows near the limit: from 20 towards 1, a 0.02 s
    // frame gives 20 - 19 * 0.02 = 19.62.
    if (rig->GetButton(CameraControlledZoom::ZOOM_IN)) zoom = Mathf::Lerp(z, maxZoom, Time::deltaTime());
    if (rig->GetButton(CameraControlledZoom::ZOOM_OUT)) zoom = Mathf::Lerp(z, minZoom, Time::deltaTime());
}
