/*
 * Moves the camera's field of view while a zoom button is held. SetZoomOptics sets the limits and
 * the flag that lets Update act; Update then eases towards one limit and writes the result to both
 * the framework camera and the engine's.
 */
#include "combat/camera_controlled_zoom.h"

#include "combat/hud_lookup.h"
#include "platform/core/mathf.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/fps/hx_fp_camera.h"
#include "platform/touch/input_rig.h"

const CameraControlledZoom::OpticRange& CameraControlledZoom::RangeOf(int optic) {
    for (const OpticRange& range : OPTICS) {
        if (range.optic == optic) return range;
    }
    return OTHER_OPTIC;
}

void CameraControlledZoom::SetZoomOptics(bool isZoomed, int optics) {
    const OpticRange& range = RangeOf(optics);
    maxZoom = range.narrowest;
    minZoom = range.widest;
    isCameraZoomed = isZoomed;
    if (hx_FPCamera* camera = GetComponent<hx_FPCamera>()) camera->setCameraIsZoomed(isZoomed);
}

void CameraControlledZoom::Update() {
    if (!isCameraZoomed) return;
    const InputRig* rig = HudLookup::Rig(*this);
    Camera* camera = GetComponent<Camera>();
    if (rig == nullptr || camera == nullptr) return;
    float target = 0.0f;
    if (rig->GetButton(ZOOM_IN)) {
        target = maxZoom;
    } else if (rig->GetButton(ZOOM_OUT)) {
        target = minZoom;
    } else {
        return;
    }
    // Covers the fraction deltaTime of the remaining distance: from 50 towards 20 in a 0.02 s
    // frame gives 49.4. The steps shrink as the limit nears.
    const float fov = Mathf::Lerp(camera->fieldOfView, target, Time::deltaTime());
    if (hx_FPCamera* framework = GetComponent<hx_FPCamera>()) framework->setRenderingFieldOfView(fov);
    // The next frame's easing starts from this value.
    camera->fieldOfView = fov;
}
