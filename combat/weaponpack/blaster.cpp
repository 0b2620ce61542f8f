#include "combat/weaponpack/blaster.h"

#include "combat/weaponpack/pack_weapon_table.h"

namespace PackWeaponTable {

// Eight rounds of six pellets.
const PackWeaponTuning BLASTER{
    .name = "blaster",
    .values = {.normalposition = {0.25f, -0.3f, 0.5f},
               .aimposition = {0.0f, -0.22f, 0.4f},
               .retractPos = {0.25f, -0.8f, 0.3f},
               .projectilecount = 6,
               .spreadNormal = 0.1f,
               .spreadAim = 0.05f,
               .damage = 25.0f,
               .range = 50.0f,
               .recoil = 7.0f,
               .shellejectdelay = 0.15f,
               .ammo = 40,
               .currentammo = 8,
               .runposition = {0.1f, -0.35f, 0.4f}},
    .fireAnim = {"fire", 0.3f},
    .reloadAnim = {"reload", 1.8f},
    .readyAnim = {"ready", 0.6f},
    .hideAnim = {"hide", 0.4f},
    .emptySound = {"blaster_empty", 0.3f},
    .fireSound = {"blaster_fire", 0.5f},
    .readySound = {"blaster_ready", 0.5f},
    .reloadSound = {"blaster_reload", 1.8f},
    .shell = PackTemplates::SHELL,
    .throwSound = {"grenade_throw", 0.5f},
    .ownClips = {{"pumpAnim", {"pump", 0.4f}}},
    .ownSounds = {{"pumpSound", {"blaster_pump", 0.4f}}},
};

}  // namespace PackWeaponTable
