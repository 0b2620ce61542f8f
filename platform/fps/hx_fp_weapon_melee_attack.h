#pragma once
// The blow of a melee weapon: when its weapon's shooter fires, a short sphere sweep from the fire position
// along the aim, and the bullet's hit step on the nearest thing it meets. The swing sound plays with every
// blow, hit or miss.

#include "platform/engine/physics.h"
#include "platform/fps/hx_bullet.h"

class hx_FPWeaponMeleeAttack : public hx_Bullet {
public:
    float Range = 2.0f;    // metres of reach
    float Radius = 0.25f;  // of the swept sphere; 0 or less: a plain ray
    int Mask = DEFAULT_RAYCAST_LAYERS;
    Ref<AudioClip> SwingSound;

    // One blow; true when it hit. Bad input (non-finite, zero direction, no reach) is logged and strikes
    // nothing, without a swing.
    bool Strike(const Vector3& origin, const Vector3& direction);
};
