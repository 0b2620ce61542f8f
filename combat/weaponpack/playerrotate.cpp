/*
 * Turns the rig about its vertical axis from the mouse each frame, rebuilding the local rotation
 * from yaw alone without pitch or roll.
 */
#include "combat/weaponpack/playerrotate.h"

#include "platform/core/rotation_math.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/transform.h"

void playerrotate::Update() {
    sensitivityX = input.Button("Aim") ? aimSens : normalSens;
    rotationX = input.Axis("Mouse X") * sensitivityX * smooth * (Time::deltaTime() * speed);
    Transform& self = GetTransform();
    self.localRotation = Euler(Vector3(0.0f, EulerAngles(self.localRotation).y + rotationX, 0.0f));
}
