#include "platform/fps/hx_fp_weapon_shooter.h"

#include "platform/engine/camera.h"

void hx_FPWeaponShooter::Awake() {
    if (!CameraObject) {
        if (Camera* main = Camera::Main()) CameraObject = &main->GetGameObject();
    }
    RefreshFirePoint();
}

void hx_FPWeaponShooter::OnEnable() {
    RefreshFirePoint();
    RefreshSilencer();
}

void hx_FPWeaponShooter::RefreshFirePoint() {
    // A spawn point that was only the default before is chosen afresh: the camera may have changed.
    if (ProjectileSpawnPoint && ProjectileSpawnPoint != m_DefaultSpawnPoint) return;
    m_DefaultSpawnPoint = ChooseDefaultSpawnPoint();
    ProjectileSpawnPoint = m_DefaultSpawnPoint;
}

Transform* hx_FPWeaponShooter::ChooseDefaultSpawnPoint() {
    return CameraObject ? &CameraObject->GetTransform() : &GetTransform();
}
