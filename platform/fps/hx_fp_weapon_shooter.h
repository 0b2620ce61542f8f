#pragma once
// The shooter of a first-person weapon: it aims with the player's camera. When it wakes, and whenever its
// fire point is refreshed, a weapon without a projectile spawn point takes the default one (the camera's
// object) and remembers it. Each time it is enabled (drawn) the fire point is refreshed and then the
// silencer hook runs, where the game decides silencerOn.

#include "platform/engine/game_object.h"
#include "platform/fps/hx_shooter.h"

class hx_FPWeaponShooter : public hx_Shooter {
public:
    Ref<GameObject> CameraObject;  // the player's camera; none: the main camera's object, found when it wakes

    const Ref<Transform>& DefaultSpawnPoint() const { return m_DefaultSpawnPoint; }
    void RefreshFirePoint();

    void Awake() override;
    void OnEnable() override;

protected:
    // The spawn point a weapon without one takes: the camera's object, or the weapon itself without a camera.
    virtual Transform* ChooseDefaultSpawnPoint();
    // Decides silencerOn and silencer each time the weapon is drawn; the platform keeps them as they are.
    virtual void RefreshSilencer() {}

private:
    Ref<Transform> m_DefaultSpawnPoint;
};
