#include "combat/weaponpack/gun_spring.h"

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/transform.h"

namespace {
constexpr float STIFFNESS = 1.1f;
constexpr float DAMPING = 0.8f;
}  // namespace

void gunSpring::Start() {
    startRotation = EulerAngles(GetTransform().localRotation);
}

void gunSpring::StepAxis(float current, float old, float& turn, float& velocity, float& position) const {
    turn = Mathf::DeltaAngle(current, old);
    velocity = (velocity - turn - STIFFNESS * position) * DAMPING;
    position = Mathf::Clamp(position + speed * Time::deltaTime() * velocity, -LIMIT, LIMIT);
}

void gunSpring::Settle(float& velocity, float& position) const {
    if (std::abs(velocity) < VelocityThreshold && std::abs(position) < PositionThreshold) {
        velocity = 0.0f;
        position = 0.0f;
    }
}

void gunSpring::Update() {
    curY = yrotator ? EulerAngles(yrotator->localRotation).y : oldY;
    curX = xrotator ? EulerAngles(xrotator->localRotation).x : oldX;
    StepAxis(curY, oldY, velocityY, y, yposition);
    StepAxis(curX, oldX, velocityX, x, xposition);
    Settle(y, yposition);
    Settle(x, xposition);
    wantedRotation = Vector3(xposition * rotateamount, yposition * rotateamount, 0.0f);
    GetTransform().localRotation = Euler(startRotation + wantedRotation);
    oldY = curY;
    oldX = curX;
}
