#include "combat/weaponpack/camerarotate.h"

#include "platform/core/mathf.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/cursor.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/input.h"
#include "platform/engine/transform.h"

namespace {
constexpr float RECOIL_RATE = 20.0f;
}  // namespace

void camerarotate::dorecoil(float amount) {
    rotationY += Time::deltaTime() * amount * RECOIL_RATE;
}

void camerarotate::Update() {
    if (Input::GetKeyDown(KeyCode::ESCAPE)) stop = !stop;
    Cursor::SetLockState(stop ? CursorLockMode::Confined : CursorLockMode::Locked);
    Cursor::SetVisible(stop);

    sensitivityY = input.Button("Aim") ? aimSens : normalSens;
    rotationY =
        Mathf::Clamp(rotationY + input.Axis("Mouse Y") * sensitivityY * smooth * (Time::deltaTime() * speed),
                     minimumY, maximumY);
    Transform& self = GetTransform();
    self.localRotation = Euler(Vector3(-rotationY, EulerAngles(self.localRotation).y, 0.0f));
}
