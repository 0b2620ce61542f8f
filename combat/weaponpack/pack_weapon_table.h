#pragma once
// The weapon table: one row of editor values per weapon of the pack, placed by PlacePackWeapon.

#include "combat/weaponpack/pack_weapon_tuning.h"

namespace PackWeaponTable {

extern const PackWeaponTuning GENERIC_SHOOTER;

}  // namespace PackWeaponTable
