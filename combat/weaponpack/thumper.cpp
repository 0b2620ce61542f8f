#include "combat/weaponpack/thumper.h"

#include "combat/weaponpack/pack_weapon_table.h"

void Thumper::PlaceOwn(const PackOwnParts& parts) {
    reload2Sound = parts.Sound("reload2Sound");
    reload2Anim = parts.Clip("reload2Anim");
    muzzleLeft = muzzle;
    muzzleRight = &parts.Part("muzzleRight", false);
}

void Thumper::ClearInFlight() {
    PackWeapon::ClearInFlight();
    PackKit::Show(muzzleLeft, false);
    PackKit::Show(muzzleRight, false);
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
    const int n = PackMemberRules::BarrelLoad(clipSize, currentammo, ammo);
    currentammo += n;
    ammo -= n;
    if (inventory) inventory->UpdateCurrentWeaponAmmo(ammo);
}

Routine Thumper::setreload(float t) {
    LockForReload();
    co_await Wait(t * 0.5f);
    LoadBarrel();
    co_await Wait(t * 0.2f);
    LoadBarrel();
    co_await Wait(t * 0.3f);
    UnlockAfterReload();
}

Routine Thumper::setreload2(float t) {
    LockForReload();
    co_await Wait(t * 0.5f);
    LoadBarrel();
    co_await Wait(t * 0.5f);
    UnlockAfterReload();
}

namespace PackWeaponTable {

// Two barrels, a heavy charge each.
const PackWeaponTuning THUMPER{
    .name = "Thumper",
    .values = {.normalposition = {0.25f, -0.3f, 0.5f},
               .aimposition = {0.0f, -0.22f, 0.4f},
               .retractPos = {0.25f, -0.8f, 0.3f},
               .projectilecount = 6,
               .spreadNormal = 0.1f,
               .spreadAim = 0.05f,
               .damage = 30.0f,
               .range = 40.0f,
               .recoil = 9.0f,
               .shellejectdelay = 0.3f,
               .ammo = 24,
               .currentammo = 2,
               .runposition = {0.1f, -0.35f, 0.4f}},
    .fireAnim = {"fire", 0.4f},
    .reloadAnim = {"reload", 2.0f},
    .readyAnim = {"ready", 0.6f},
    .hideAnim = {"hide", 0.4f},
    .emptySound = {"thumper_empty", 0.3f},
    .fireSound = {"thumper_fire", 0.6f},
    .readySound = {"thumper_ready", 0.5f},
    .reloadSound = {"thumper_reload", 2.0f},
    .shell = "shell",
    .throwSound = {"grenade_throw", 0.5f},
    .ownClips = {{"reload2Anim", {"reload2", 1.2f}}},
    .ownSounds = {{"reload2Sound", {"thumper_reload2", 1.2f}}},
};

}  // namespace PackWeaponTable
