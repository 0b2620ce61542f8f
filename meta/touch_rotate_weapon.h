#pragma once
// The weapon preview's drag rotation: as TouchRotate, about the local axis its rotation type names.

#include "meta/touch_rotate.h"
#include "meta/weapon_rotation_type.h"

class TouchRotateWeapon : public TouchRotate {
public:
    WeaponRotationType weaponRotationType = WeaponRotationType::Y_ROTATED_WEAPON;

protected:
    std::optional<Vector3> DragAxis() const override;
};
