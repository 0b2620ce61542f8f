/*
 * Turns the object from the look axes by rebuilding its local rotation each frame from the one
 * Start kept, instead of adding to the current one. The two running angles therefore hold the
 * whole look state, and clamping them limits the view itself. Update goes through the rig, then
 * the camera, and changes nothing if either is absent.
 */
#include "combat/mouse_look1.h"

#include <algorithm>

#include "combat/hud_lookup.h"
#include "platform/engine/camera.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/transform.h"
#include "platform/touch/input_rig.h"

namespace {
Quaternion About(float degrees, const Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}
const Vector3 UP(0.0f, 1.0f, 0.0f);
const Vector3 LEFT(-1.0f, 0.0f, 0.0f);
}  // namespace

// Takes off one turn at most before clamping: with limits -60 and 60, 400 becomes 40, while 800
// becomes 440 and ends at 60.
float MouseLook1::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) {
        angle += 360.0f;
    } else if (angle > 360.0f) {
        angle -= 360.0f;
    }
    return std::clamp(angle, min, max);
}

void MouseLook1::Start() {
    cmra = GameObject::FindWithTag(Camera::MAIN_CAMERA_TAG);
    if (auto* body = GetComponent<Rigidbody>()) body->SetFreezeRotation(true);
    originalRotation = GetTransform().localRotation.Value();
}

Camera* MouseLook1::FindCamera() {
    // The kept object is looked up again once it is gone or has lost its Camera.
    if (!cmra || cmra->GetComponent<Camera>() == nullptr)
        cmra = GameObject::FindWithTag(Camera::MAIN_CAMERA_TAG);
    Camera* camera = cmra ? cmra->GetComponent<Camera>() : nullptr;
    if (camera == nullptr && faults.First("camera"))
        Debug::LogWarning("MouseLook1 on " + GetGameObject().GetName() +
                          ": no camera tagged MainCamera; it does not turn until there is one.");
    return camera;
}

void MouseLook1::Update() {
    const InputRig* rig = HudLookup::Rig(*this);
    if (rig == nullptr || rig->cursorLock == InputRig::CursorLock::None) return;
    const Camera* camera = FindCamera();
    if (camera == nullptr) return;
    const float fov = camera->fieldOfView;
    // With sensitivity 15, a field of view of 60 and an axis value of 1, both axes together turn
    // 15 / 30 * 60 = 30 degrees, a single axis 15.
    const float divisor = axes == RotationAxes::MouseXAndY ? 30.0f : 60.0f;
    Quaternion turn = originalRotation;
    if (axes != RotationAxes::MouseY) {
        rotationX += offsetX + rig->GetAxis(axisX) * sensitivityX / divisor * fov;
        rotationX = ClampAngle(rotationX, minimumX, maximumX);
        turn = turn * About(rotationX, UP);
    }
    if (axes != RotationAxes::MouseX) {
        rotationY += offsetY + rig->GetAxis(axisY) * sensitivityY / divisor * fov;
        rotationY = ClampAngle(rotationY, minimumY, maximumY);
        turn = turn * About(rotationY, LEFT);
    }
    GetTransform().localRotation = turn;
    // Cleared only after a turn, so an offset set while the cursor is unlocked waits for the next
    // frame that turns.
    offsetX = 0.0f;
    offsetY = 0.0f;
}
