#pragma once
// The orbit camera of a vehicle: it circles its target at `dis`, turned by the rig's "Mouse X" and "Mouse Y"
// axes (pitch kept within its limits) and brought nearer or farther by "Mouse ScrollWheel", looking at a
// point `targetHeight` above the target. While its camera is switched off (nobody is in) it stays put.

#include "platform/core/math_types.h"
#include "platform/core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/camera.h"
#include "platform/engine/transform.h"

class VehicleCameraNEW : public Behaviour {
public:
    // What a look input of one unit turns the camera by, per the speed's unit.
    static constexpr float INPUT_SCALE = 0.02f;

    Ref<Transform> target;
    Ref<Transform> myTransform;  // the camera's own, taken when it starts
    float targetHeight = 2.0f;   // m above the target
    float targetRight = 0.0f;    // m to the side
    float dis = 10.0f;           // m from the target
    float minDis = 5.0f;
    float maxDis = 20.0f;
    float xSpeed = 250.0f;
    float ySpeed = 120.0f;
    float yMinLimit = -20.0f;  // degrees of pitch
    float yMaxLimit = 80.0f;
    float zoomRate = 1.0f;
    float distmod = 0.0f;  // m taken off the distance
    float x = 0.0f;        // yaw, degrees
    float y = 0.0f;        // pitch, degrees
    Vector3 targetMod{0.0f};
    Vector3 pos{0.0f};

    // The angle brought within one turn either way (one turn added below -360, taken off above 360), then
    // clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);

    void Start() override;
    void LateUpdate() override;

private:
    Ref<Camera> m_Camera;  // on its own object, taken when it starts
};
