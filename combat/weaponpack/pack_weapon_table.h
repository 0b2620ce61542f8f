#pragma once
// The weapon table: one row of editor values per weapon of the pack, placed by PlacePackWeapon.

#include "combat/weaponpack/pack_weapon_tuning.h"

namespace PackWeaponTable {

extern const PackWeaponTuning GENERIC_SHOOTER;
extern const PackWeaponTuning SLUGGER;
extern const PackWeaponTuning PULSER;
extern const PackWeaponTuning CROSSBOW;
extern const PackWeaponTuning BOW;
extern const PackWeaponTuning RPG_LAUNCHER;
extern const PackWeaponTuning REMOTER;
extern const PackWeaponTuning KNIFE;
extern const PackWeaponTuning BASEBALLBAT;
extern const PackWeaponTuning FLASHLIGHT;
extern const PackWeaponTuning CHAINSAW;
extern const PackWeaponTuning FLAMETHROWER;
extern const PackWeaponTuning MOLOTOV;

}  // namespace PackWeaponTable
