#include "combat/zoom_view.h"

#include "combat/camera_controlled_zoom.h"
#include "combat/hud_switches.h"
#include "platform/engine/camera.h"
#include "platform/touch/input_rig.h"

namespace ZoomView {

void SetCameraEnabled(const Ref<GameObject>& object, bool on) {
    if (!object) return;
    if (auto* camera = object->GetComponent<Camera>()) camera->SetEnabled(on);
}

void End(InputRig& rig, const Ref<GameObject>& crosshair, const Ref<GameObject>& optics,
         const Ref<GameObject>& weaponCamera, int oldMask) {
    rig.SetSwitchState(HudSwitches::ZOOMED, false);
    rig.SetSwitchState(HudSwitches::ZOOMED_NON_OPTICS, false);
    if (crosshair) crosshair->SetActive(true);
    SetCameraEnabled(weaponCamera, true);
    if (optics) optics->SetActive(false);
    Camera* main = Camera::Main();
    if (main == nullptr) return;
    // The mask the level started with: adding "Buildings" to it would show them where the level hid them.
    main->cullingMask = oldMask;
    if (auto* zoom = main->GetComponent<CameraControlledZoom>()) zoom->SetZoomOptics(false, 1);
}

}  // namespace ZoomView
