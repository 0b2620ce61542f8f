/*
 * Turns an optic number into zoom limits by a table search, then passes the zoomed flag on to the
 * framework camera.
 */
#include "combat/camera_controlled_zoom.h"

#include "platform/engine/game_object.h"
#include "platform/fps/hx_fp_camera.h"

const CameraControlledZoom::OpticRange& CameraControlledZoom::RangeOf(int optic) {
    for (const OpticRange& range : OPTICS) {
        if (range.optic == optic) return range;
    }
    // Optic 7, for example, is not in the table and gets 20 to 50 degrees.
    return OTHER_OPTIC;
}

void CameraControlledZoom::SetZoomOptics(bool isZoomed, int optics) {
    const OpticRange& range = RangeOf(optics);
    maxZoom = range.narrowest;
    minZoom = range.widest;
    isCameraZoomed = isZoomed;
    if (hx_FPCamera* camera = GetComponent<hx_FPCamera>()) camera->setCameraIsZoomed(isZoomed);
}
