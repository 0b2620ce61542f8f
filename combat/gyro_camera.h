#pragma once
// The framework's first-person camera with the game's gyroscope look. When it starts it takes the game
// manager's gyroscope setting; with the setting on and a gyroscope in the device it switches the gyroscope
// on and, for the camera's life, turns the view by the device's rotation rate instead of by touch look
// (the pitch held by the camera's up and down limits). Without a gyroscope touch look stays in charge.

#include "platform/core/math_types.h"
#include "platform/fps/hx_fp_camera.h"

class GyroCamera : public hx_FPCamera {
public:
    void Start() override;

    void EnableGyro();
    // One frame of gyroscope look.
    void GyroInput();
    // Turns the camera about its own axes by v.x and v.y degrees a second (z is not used), gives the yaw
    // to the body and keeps the pitch within its limits.
    void RotateView(const Vector3& v);
    // The camera's local pitch in [0, 360), held within maxPitchUpAngle up and maxPitchDownAngle down.
    float LimitPitch() const;
    // The same rule for a pitch p in [0, 360).
    static float LimitPitch(float p, float maxUp, float maxDown);

protected:
    void UpdateRotation() override;
};
