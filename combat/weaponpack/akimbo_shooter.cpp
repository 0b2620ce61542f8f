#include "combat/weaponpack/akimbo_shooter.h"

#include "combat/weaponpack/pack_weapon_table.h"

void akimboShooter::PlaceOwn(const PackOwnParts& parts) {
    fireAudioSource2 = &parts.Source();
    fireAnim2 = parts.Clip("fireAnim2");
    shellPos2 = &parts.Part("shellPos2", true);
    muzzle2 = &parts.Part("muzzle2", false);
}

void akimboShooter::ClearInFlight() {
    PackWeapon::ClearInFlight();
    Show(muzzle2, false);
}

void akimboShooter::O1() {
    PackWeapon::O1();
    if (fireAudioSource2) fireAudioSource2->Stop();
}

void akimboShooter::S9() {
    StartCoroutine(fireleft ? ejectshell2(shellejectdelay) : ejectshell1(shellejectdelay));
    fireleft = !fireleft;
}

void akimboShooter::doRetract() {
    PackWeapon::doRetract();
    AimFields(false);
}

Routine akimboShooter::ejectshell2(float t) {
    co_await Wait(t);
    ThrowCasing(shellPos2);
}

namespace PackWeaponTable {

// Two pistols on one magazine of twenty.
const PackWeaponTuning AKIMBO_SHOOTER{
    .name = "akimboShooter",
    .values = {.normalposition = {0.0f, -0.3f, 0.45f},
               .aimposition = {0.0f, -0.25f, 0.4f},
               .retractPos = {0.0f, -0.8f, 0.3f},
               .damage = 30.0f,
               .recoil = 4.0f,
               .shellejectdelay = 0.05f,
               .ammo = 120,
               .currentammo = 20,
               .runposition = {0.0f, -0.35f, 0.4f}},
    .fireAnim = {"fire1", 0.2f},
    .reloadAnim = {"reload", 2.0f},
    .readyAnim = {"ready", 0.6f},
    .hideAnim = {"hide", 0.4f},
    .emptySound = {"akimbo_empty", 0.3f},
    .fireSound = {"akimbo_fire", 0.4f},
    .readySound = {"akimbo_ready", 0.5f},
    .reloadSound = {"akimbo_reload", 2.0f},
    .shell = PackTemplates::SHELL,
    .throwSound = {"grenade_throw", 0.5f},
    .ownClips = {{"fireAnim2", {"fire2", 0.2f}}},
};

}  // namespace PackWeaponTable
