#include "combat/weaponpack/pack_weapon_table.h"

namespace PackWeaponTable {

// A rifle of the template's defaults: a 20-round magazine, 200 in reserve, a shot every 0.2 s.
const PackWeaponTuning GENERIC_SHOOTER{
    .name = "genericShooter",
    .values = {.normalposition = {0.25f, -0.3f, 0.5f},
               .aimposition = {0.0f, -0.2f, 0.4f},
               .retractPos = {0.25f, -0.8f, 0.3f},
               .shellejectdelay = 0.05f,
               .runposition = {0.1f, -0.35f, 0.4f}},
    .fireAnim = {"fire", 0.22f},
    .reloadAnim = {"reload", 2.0f},
    .readyAnim = {"ready", 0.6f},
    .hideAnim = {"hide", 0.4f},
    .emptySound = {"rifle_empty", 0.3f},
    .fireSound = {"rifle_fire", 0.4f},
    .readySound = {"rifle_ready", 0.5f},
    .reloadSound = {"rifle_reload", 2.0f},
    .shell = PackTemplates::SHELL,
    .throwSound = {"grenade_throw", 0.5f},
};

}  // namespace PackWeaponTable
