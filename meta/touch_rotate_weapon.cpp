/*
 * Maps the rotation type to a unit vector, which the base class scales by the drag's degrees; with
 * no axis, the drag is ignored.
 */
#include "meta/touch_rotate_weapon.h"

std::optional<Vector3> TouchRotateWeapon::DragAxis() const {
    switch (weaponRotationType) {
        case WeaponRotationType::X_ROTATED_WEAPON:
            return Vector3(1.0f, 0.0f, 0.0f);
        case WeaponRotationType::Y_ROTATED_WEAPON:
            return Vector3(0.0f, 1.0f, 0.0f);
        case WeaponRotationType::Z_ROTATED_WEAPON:
            return Vector3(0.0f, 0.0f, 1.0f);
        case WeaponRotationType::Count:
            break;
    }
    return std::nullopt;  // a value from editor data that names no axis
}
