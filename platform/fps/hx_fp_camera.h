#pragma once
// The first-person camera on a child of the player: turns the player's body by the yaw and itself by the
// pitch, from the look input the input bridge puts into the player's InputRawLook value each frame, with the
// pitch held inside its limits. It provides the player's Rotation value (pitch, yaw), so setting that value
// turns the view at once. The field of view follows RenderingFieldOfView unless an optic zoom owns it.
// Under the named state "Freeze", without gameplay input and while dead the view does not turn by input.

#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"

class Camera;
class hx_PlayerEventHandler;

class hx_FPCamera : public Behaviour {
public:
    Vector2 RotationPitchLimit{90.0f, -90.0f};  // x: the furthest down, y: the furthest up, degrees
    float RenderingFieldOfView = 60.0f;         // degrees
    bool cameraIsZoomed = false;                // an optic zoom owns the field of view
    // Gyroscope look, run by the game's override of UpdateRotation.
    bool gyroEnabled = true;
    bool gyroAction = false;
    float gyroRotationSpeed = 100.0f;
    float maxPitchUpAngle = 100.0f;    // degrees
    float maxPitchDownAngle = 100.0f;  // degrees

    bool getCameraIsZoomed() const { return cameraIsZoomed; }
    void setCameraIsZoomed(bool zoomed) { cameraIsZoomed = zoomed; }
    float getRenderView() const { return RenderingFieldOfView; }
    void setRenderingFieldOfView(float fov) { RenderingFieldOfView = fov; }

    float Pitch() const { return pitch; }
    float Yaw() const { return yaw; }
    // Sets the view, the pitch clamped to its limits, and turns the body and camera to it.
    void SetRotation(const Vector2& pitchYaw);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    // This frame's turn from the look input; the game's gyroscope look replaces it.
    virtual void UpdateRotation();
    bool LookAllowed() const;
    // Puts the current pitch and yaw on the body and the camera.
    void ApplyRotation();

    hx_PlayerEventHandler* player = nullptr;
    Camera* view = nullptr;

private:
    float pitch = 0.0f;
    float yaw = 0.0f;
};
