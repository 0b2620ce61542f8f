/*
 * Chooses between touch look and gyroscope look. Once EnableGyro has set gyroAction,
 * UpdateRotation sends each unpaused frame through GyroInput to RotateView, which turns the
 * transform, limits the pitch and hands the result to the framework.
 */
#include "combat/gyro_camera.h"

#include <algorithm>

#include "platform/core/rotation_math.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/input.h"
#include "platform/engine/transform.h"
#include "shell/game_manager.h"

void GyroCamera::Start() {
    // Must precede EnableGyro, which tests this flag.
    if (GameManager::Instance) gyroEnabled = GameManager::Instance->gyroscopeOn;
    EnableGyro();
}

void GyroCamera::EnableGyro() {
    if (!Input::SupportsGyroscope() || !gyroEnabled) return;
    Input::gyro().SetEnabled(true);
    if (const Transform* parent = GetTransform().Parent()) {
        const Vector3 angles = EulerAngles(parent->Rotation());
        GetTransform().SetRotation(Euler(Vector3(angles.x, angles.y, 0.0f)));
    }
    gyroAction = true;
}

void GyroCamera::UpdateRotation() {
    if (!gyroAction) {
        hx_FPCamera::UpdateRotation();
        return;
    }
    // At time scale 0 the view holds still; touch look does not take over.
    if (Time::timeScale() != 0.0f) GyroInput();
}

void GyroCamera::GyroInput() {
    const Vector3 r = Input::gyro().RotationRate() * gyroRotationSpeed;
    RotateView(Vector3(-r.x, -r.y, 0.0f));
}

void GyroCamera::RotateView(const Vector3& v) {
    const float dt = Time::deltaTime();
    GetTransform().Rotate(Vector3(v.x * dt, v.y * dt, 0.0f));
    const float newYaw = EulerAngles(GetTransform().Rotation()).y;
    // The limit works in 0 to 360 but the rotation passed on is signed: 350 becomes -10.
    const float limited = LimitPitch();
    // Through the framework's own rotation, so the player's Rotation value follows the view.
    SetRotation(Vector2(limited > 180.0f ? limited - 360.0f : limited, newYaw));
}

float GyroCamera::LimitPitch() const {
    return LimitPitch(EulerAngles(GetTransform().localRotation.Value()).x, maxPitchUpAngle,
                      maxPitchDownAngle);
}

float GyroCamera::LimitPitch(float p, float maxUp, float maxDown) {
    // Angles above 180 look up: with maxUp 60, 280 is raised to 300. With maxDown 45, a p of 50 is
    // lowered to 45.
    if (p > 180.0f) return std::max(p, 360.0f - maxUp);
    if (p < 180.0f) return std::min(p, maxDown);
    return p;
}
