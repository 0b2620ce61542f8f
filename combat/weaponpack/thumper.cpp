/*
 * Runs a two-barrel weapon whose reload takes one of two forms, chosen by the rounds left in the
 * magazine. Both forms share one coroutine, which locks the weapon, loads a barrel after each wait
 * but the last, and unlocks at the end. Each load moves rounds from reserve to magazine and
 * reports the new reserve to the selector.
 */
#include "combat/weaponpack/thumper.h"

#include "combat/weaponpack/pack_weapon_table.h"

void Thumper::PlaceOwn(const PackOwnParts& parts) {
    reload2Sound = parts.Sound("reload2Sound");
    reload2Anim = parts.Clip("reload2Anim");
    // The left flash is the kit's own muzzle, so that must be set before this runs.
    muzzleLeft = muzzle;
    muzzleRight = &parts.Part("muzzleRight", false);
}

void Thumper::ClearInFlight() {
    PackWeapon::ClearInFlight();
    Show(muzzleLeft, false);
    Show(muzzleRight, false);
}

void Thumper::S4() {
    StartCoroutine(FlashMuzzle(PackMemberRules::RightBarrel(currentammo) ? muzzleRight : muzzleLeft));
}

void Thumper::reload() {
    if (!ReloadAllowed()) return;
    StartCoroutine(ejectshell(shellejectdelay));
    if (currentammo <= 0) {
        ReloadWith(reloadAnim, reloadSound);
    } else {
        ReloadWith(reload2Anim, reload2Sound, &Thumper::setreload2);
    }
}

void Thumper::LoadBarrel() {
    // With a magazine of two and a reserve of 24, loading from empty goes 0/24, 1/23, 2/22.
    const int n = PackMemberRules::BarrelLoad(clipSize, currentammo, ammo);
    currentammo += n;
    ammo -= n;
    if (inventory) inventory->UpdateCurrentWeaponAmmo(ammo);
}

Routine Thumper::setreload(float t) {
    // For t = 2 the barrels load at 1.0 and 1.4 seconds, and the weapon unlocks at 2.0.
    return LoadBarrels(t, {0.5f, 0.2f, 0.3f});
}

Routine Thumper::setreload2(float t) {
    return LoadBarrels(t, {0.5f, 0.5f});
}

// The shares are taken by value because the coroutine outlives the call that built the list; a
// reference to it would dangle after the first wait.
Routine Thumper::LoadBarrels(float t, std::vector<float> shares) {
    LockForReload();
    for (size_t i = 0; i < shares.size(); ++i) {
        co_await Wait(t * shares[i]);
        // The last share only waits out the rest of the reload, so a list needs one share more
        // than the barrels it loads.
        if (i + 1 < shares.size()) LoadBarrel();
    }
    UnlockAfterReload();
}

namespace PackWeaponTable {

// Two barrels, a heavy charge each.
const PackWeaponTuning THUMPER{
    .name = "Thumper",
    .values = {.normalposition = {0.3f, -0.32f, 0.55f},
               .aimposition = {0.0f, -0.25f, 0.45f},
               .retractPos = {0.3f, -0.85f, 0.3f},
               .projectilecount = 4,
               .spreadNormal = 0.09f,
               .spreadAim = 0.04f,
               .force = 700.0f,
               .damage = 45.0f,
               .range = 60.0f,
               .recoil = 9.0f,
               .shellejectdelay = 0.3f,
               .ammo = 24,
               .currentammo = 2,
               .runposition = {0.12f, -0.38f, 0.42f}},
    .fireAnim = {"fire", 0.4f},
    .reloadAnim = {"reload", 2.0f},
    .readyAnim = {"ready", 0.6f},
    .hideAnim = {"hide", 0.4f},
    .emptySound = {"thumper_empty", 0.3f},
    .fireSound = {"thumper_fire", 0.6f},
    .readySound = {"thumper_ready", 0.5f},
    .reloadSound = {"thumper_reload", 2.0f},
    .shell = PackTemplates::SHELL,
    .throwSound = {"grenade_throw", 0.5f},
    .ownClips = {{"reload2Anim", {"reload2", 1.2f}}},
    .ownSounds = {{"reload2Sound", {"thumper_reload2", 1.2f}}},
};

}  // namespace PackWeaponTable
