#pragma once
// A look component driven by the rig's look axes: it turns its object about up (x) and left (y) from the
// rotation it started with, by the axes times the sensitivity and the main camera's field of view, each
// angle clamped to its limits, while the touch package's cursor lock is not None. Without a main camera it
// turns nothing (logged once) and looks for one again each frame.

#include <string>

#include "platform/core/log.h"
#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

class MouseLook1 : public Behaviour {
public:
    enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15.0f;
    float sensitivityY = 15.0f;
    float minimumX = -60.0f;
    float maximumX = 60.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    float offsetX = 0.0f;  // added once, on the next frame that turns
    float offsetY = 0.0f;
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    std::string axisX = "Mouse X";
    std::string axisY = "Mouse Y";
    Ref<GameObject> cmra;  // the object tagged "MainCamera"
    Quaternion originalRotation = IdentityRotation();

    void SetRotation(float r) { rotationX = r; }
    // Brings an angle that went once around back within ±360, then clamps it to [min, max].
    static float ClampAngle(float angle, float min, float max);

    void Start() override;
    void Update() override;

private:
    class Camera* FindCamera();
    LoggedCauses faults;
};
