/*
 * Gives the sniper a reload that ends with working the bolt. The magazine is refilled half-way
 * through the reload time, but the lock taken at the start is held until the bolt clip is over.
 */
#include "combat/weaponpack/sniper.h"

#include "combat/weaponpack/pack_weapon_table.h"

Routine sniper::setreload(float t) {
    // The value is kept across the wait because Refill needs what LockForReload returned at the
    // start.
    const int start = LockForReload();
    // With t at 2.2 s the refill comes at 1.1 s and the bolt starts at 2.2 s, so the whole reload
    // lasts longer than t.
    co_await Wait(t * 0.5f);
    Refill(start);
    co_await Wait(t * 0.5f);
    co_await Wait(PackKit::PlayWithSound(*this, ejectshellAnim, readySound));  // the bolt, without a case
    UnlockAfterReload();
}

namespace PackWeaponTable {

// Five rounds, far and hard; its pose speed has no default, so the row sets it.
const PackWeaponTuning SNIPER{
    .name = "sniper",
    .values = {.normalposition = {0.25f, -0.3f, 0.5f},
               .aimposition = {0.0f, -0.2f, 0.3f},
               .retractPos = {0.25f, -0.8f, 0.3f},
               .aimFOV = 20.0f,
               .weaponaimFOV = 12.0f,
               .speed = 1.5f,
               .spreadNormal = 0.1f,
               .spreadAim = 0.001f,
               .force = 900.0f,
               .damage = 150.0f,
               .range = 300.0f,
               .recoil = 12.0f,
               .shellejectdelay = 0.3f,
               .ammo = 25,
               .currentammo = 5,
               .runposition = {0.1f, -0.35f, 0.4f}},
    .fireAnim = {"fire", 0.5f},
    .reloadAnim = {"reload", 2.2f},
    .readyAnim = {"ready", 0.7f},
    .hideAnim = {"hide", 0.4f},
    .emptySound = {"sniper_empty", 0.3f},
    .fireSound = {"sniper_fire", 0.8f},
    .readySound = {"sniper_bolt", 0.5f},
    .reloadSound = {"sniper_reload", 2.2f},
    .shell = PackTemplates::SHELL,
    .throwSound = {"grenade_throw", 0.5f},
    .ownClips = {{"ejectshellAnim", {"bolt", 0.6f}}},
};

}  // namespace PackWeaponTable
