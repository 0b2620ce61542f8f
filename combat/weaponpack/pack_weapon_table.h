#pragma once
// The weapon table: one row of editor values per weapon of the pack, placed by PlacePackWeapon.

#include "combat/weaponpack/pack_weapon_tuning.h"

namespace PackWeaponTable {

extern const PackWeaponTuning GENERIC_SHOOTER;
extern const PackWeaponTuning REVOLVER;        // revolver.cpp
extern const PackWeaponTuning SHOTGUN;         // shotgun.cpp
extern const PackWeaponTuning SNIPER;          // sniper.cpp
extern const PackWeaponTuning SHIELD;          // shield.cpp
extern const PackWeaponTuning MACHINEGUN;      // machinegun.cpp
extern const PackWeaponTuning BLASTER;         // blaster.cpp
extern const PackWeaponTuning MINIGUN;         // minigun.cpp
extern const PackWeaponTuning THUMPER;         // thumper.cpp
extern const PackWeaponTuning AKIMBO_SHOOTER;  // akimbo_shooter.cpp

}  // namespace PackWeaponTable
