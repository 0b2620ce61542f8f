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
extern const PackWeaponTuning SLUGGER;         // pack_weapon_rows_launchers.cpp
extern const PackWeaponTuning PULSER;
extern const PackWeaponTuning CROSSBOW;
extern const PackWeaponTuning BOW;
extern const PackWeaponTuning RPG_LAUNCHER;
extern const PackWeaponTuning REMOTER;
extern const PackWeaponTuning KNIFE;  // pack_weapon_rows_close.cpp
extern const PackWeaponTuning BASEBALLBAT;
extern const PackWeaponTuning FLASHLIGHT;
extern const PackWeaponTuning CHAINSAW;
extern const PackWeaponTuning FLAMETHROWER;
extern const PackWeaponTuning MOLOTOV;

}  // namespace PackWeaponTable
