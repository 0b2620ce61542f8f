/*
 * Turns the aiming pose into a guard. PackWeapon::F7 runs the pose, the pose methods set
 * isguarding, and F7 then compares it with lastguarding to play one clip per change.
 */
#include "combat/weaponpack/shield.h"

#include "combat/weaponpack/pack_weapon_table.h"

void shield::F7() {
    PackWeapon::F7();
    // Must follow the template's F7, which may have just changed isguarding.
    if (isguarding != lastguarding) doguard();
    lastguarding = isguarding;
}

void shield::PoseSteady(bool guard) {
    wantedrotation = Vector3(0.0f);
    // Firing and guarding exclude each other here: raising the shield clears canfire, lowering it
    // sets it again.
    canfire = !guard;
    isguarding = guard;
    HoldPose(false);
}

void shield::doguard() {
    // A change during a reload is still stored in lastguarding, so its clip is skipped, not played
    // late.
    if (!isreloading) PlayClip(isguarding ? guardAnim : unguardAnim);
}

namespace PackWeaponTable {

// A pistol-calibre gun behind the shield: no aiming pose, so no aiming values.
const PackWeaponTuning SHIELD{
    .name = "shield",
    .values = {.normalposition = {0.15f, -0.3f, 0.5f},
               .retractPos = {0.15f, -0.8f, 0.3f},
               .damage = 35.0f,
               .ammo = 90,
               .currentammo = 15,
               .runposition = {0.1f, -0.35f, 0.4f}},
    .fireAnim = {"fire", 0.25f},
    .reloadAnim = {"reload", 1.6f},
    .readyAnim = {"ready", 0.6f},
    .hideAnim = {"hide", 0.4f},
    .emptySound = {"shield_empty", 0.3f},
    .fireSound = {"shield_fire", 0.4f},
    .readySound = {"shield_ready", 0.5f},
    .reloadSound = {"shield_reload", 1.6f},
    .shell = PackTemplates::SHELL,
    .throwSound = {"grenade_throw", 0.5f},
    .ownClips = {{"guardAnim", {"guard", 0.3f}}, {"unguardAnim", {"unguard", 0.3f}}},
};

}  // namespace PackWeaponTable
