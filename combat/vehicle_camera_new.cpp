/*
 * Places an orbit camera from a yaw, a pitch and a distance that it keeps between frames. Start
 * takes the first two from the camera's present rotation, so the view does not jump. LateUpdate
 * adds the rig's input, limits the results and rebuilds rotation and position from them; without a
 * rig it still follows the target.
 */
#include "combat/vehicle_camera_new.h"

#include <cmath>

#include "combat/hud_lookup.h"
#include "combat/vehicle_controls.h"
#include "combat/vehicle_script_new.h"
#include "platform/core/mathf.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/game_object.h"
#include "platform/touch/input_rig.h"

// Only one turn is corrected: with limits -20 and 80, -370 becomes -10, but 800 becomes 440 and
// ends at 80.
float VehicleCameraNEW::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f)
        angle += 360.0f;
    else if (angle > 360.0f)
        angle -= 360.0f;
    return Mathf::Clamp(angle, min, max);
}

void VehicleCameraNEW::Start() {
    myTransform = &GetTransform();
    m_Camera = GetComponent<Camera>();
    const Vector3 angles = EulerAngles(GetTransform().Rotation());
    x = angles.y;
    y = angles.x;
    // Until a vehicle script hands it the vehicle's target, it follows the level's player.
    if (!target) {
        if (Ref<GameObject> player = GameObject::FindWithTag(VehicleScriptNEW::PLAYER_TAG))
            target = &player->GetTransform();
    }
}

void VehicleCameraNEW::LateUpdate() {
    if (!target || !myTransform || (m_Camera && !m_Camera->IsEnabled())) return;
    if (const InputRig* rig = HudLookup::Rig(*this)) {
        x += rig->GetAxis(VehicleControls::MOUSE_X) * xSpeed * INPUT_SCALE;
        y -= rig->GetAxis(VehicleControls::MOUSE_Y) * ySpeed * INPUT_SCALE;
        // Zoom steps grow with distance: at 10 m, an axis of 0.1 and a rate of 1 move it 1 m.
        dis -= rig->GetAxis(VehicleControls::MOUSE_SCROLL_WHEEL) * zoomRate * std::fabs(dis);
    }
    dis = Mathf::Clamp(dis, minDis, maxDis);
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    const Quaternion rotation = Euler(Vector3(y, x, 0.0f));
    targetMod = Vector3(0.0f, -targetHeight, 0.0f) - rotation * Vector3(1.0f, 0.0f, 0.0f) * targetRight;
    // With no rotation and the default offsets, `targetMod` is (0, -2, 0), so the camera sits at
    // (0, 2, -10) from the target.
    pos = target->Position() - (rotation * Vector3(0.0f, 0.0f, 1.0f) * (dis - distmod) + targetMod);
    myTransform->SetRotation(rotation);
    myTransform->SetPosition(pos);
}
