#pragma once
// The weapon pack's weapon sway, on the weapon holder: each axis is a damped spring driven by how fast a
// watched transform turns (the rig root's yaw, the camera's pitch), so the weapons lag behind quick turns
// and settle back.

#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"

class gunSpring : public Behaviour {
public:
    Ref<Transform> yrotator;     // its local yaw drives the yaw spring
    Ref<Transform> xrotator;     // its local pitch drives the pitch spring
    float rotateamount = 10.0f;  // degrees of sway per unit of spring position
    Vector3 wantedRotation{0.0f};
    Vector3 startRotation{0.0f};
    float speed = 1.0f;
    float curY = 0.0f, curX = 0.0f;
    float yposition = 0.0f, xposition = 0.0f;  // the springs' positions
    float oldY = 0.0f, oldX = 0.0f;
    float VelocityThreshold = 0.01f;
    float PositionThreshold = 0.01f;
    float y = 0.0f, x = 0.0f;  // the springs' velocities
    float velocityY = 0.0f, velocityX = 0.0f;

    // The spring's reach either way.
    static constexpr float LIMIT = 0.3f;

    void Start() override;
    void Update() override;

private:
    // One axis: the watched angle now, its last value, and the spring's velocity and position.
    void StepAxis(float current, float old, float& turn, float& velocity, float& position) const;
    // A spring nearly at rest stops.
    void Settle(float& velocity, float& position) const;
};
