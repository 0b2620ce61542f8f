/*
 * Treats a reload as a timed state: the Reload activity tells that one is running and reloadDoneAt
 * when it ends. An unpayable shot goes from CanFire to the AutoReload attempt, which tries Reload;
 * CanStart_Reload may refuse it, OnStart_Reload sets the end time, and UpdateFiring fills the clip
 * when the clock gets there.
 */
#include "platform/fps/hx_fp_weapon_handler.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_shooter.h"
#include "platform/fps/hx_weapon_reloader.h"

void hx_FPWeaponHandler::RegisterWithPlayer() {
    Player()->Register(
        Bindings(this)
            .Attempt(&hx_PlayerEventHandler::AutoReload, &hx_FPWeaponHandler::OnAttempt_AutoReload)
            .CanStart(hx_ActivityId::RELOAD, &hx_FPWeaponHandler::CanStart_Reload)
            .OnStart(hx_ActivityId::RELOAD, &hx_FPWeaponHandler::OnStart_Reload));
}

bool hx_FPWeaponHandler::IsReloading() const {
    return Player() != nullptr && Player()->Reload.Active();
}

void hx_FPWeaponHandler::UpdateFiring() {
    // Finished before the base class fires, so the new rounds can be used in the same update.
    if (IsReloading() && GetGameObject().OwnerWorld().Clock().time >= reloadDoneAt) {
        if (hx_FPWeapon* weapon = CurrentWeapon()) (void)weapon->Ammunition.TryReload();
        Player()->Reload.Stop();
    }
    hx_WeaponHandler::UpdateFiring();
}

bool hx_FPWeaponHandler::CanFire(hx_FPWeapon& weapon, hx_Shooter& shooter) {
    // Testing the reload first also keeps a held trigger from asking for another automatic reload
    // meanwhile.
    if (IsReloading() || !hx_WeaponHandler::CanFire(weapon, shooter)) return false;
    if (weapon.Ammunition.CanUse(shooter.AmmoUse)) return true;
    (void)Player()->AutoReload.Try();
    return false;
}

void hx_FPWeaponHandler::OnFired(hx_FPWeapon& weapon, hx_Shooter& shooter) {
    (void)weapon.Ammunition.TryUse(shooter.AmmoUse);
}

void hx_FPWeaponHandler::OnWeaponChanged() {
    // The finish in UpdateFiring fills whichever weapon is current, so a reload left running would
    // load the newly drawn one.
    if (IsReloading()) Player()->Reload.Stop();
}

bool hx_FPWeaponHandler::OnAttempt_AutoReload() {
    const hx_FPWeapon* weapon = CurrentWeapon();
    if (!ReloadAutomatically || weapon == nullptr || weapon->IsMelee()) return false;
    return Player()->Reload.TryStart();
}

bool hx_FPWeaponHandler::CanStart_Reload() {
    const hx_FPWeapon* weapon = CurrentWeapon();
    return weapon != nullptr && weapon->Ammunition.CanReload();
}

void hx_FPWeaponHandler::OnStart_Reload() {
    hx_FPWeapon* weapon = CurrentWeapon();
    hx_WeaponReloader* reloader = weapon != nullptr ? weapon->GetComponent<hx_WeaponReloader>() : nullptr;
    // Started at 12.0 with a ReloadTime of 1.5, it ends in the first update at 13.5 or later;
    // without a reloader, in the next update.
    reloadDoneAt =
        GetGameObject().OwnerWorld().Clock().time + (reloader != nullptr ? reloader->ReloadTime : 0.0);
    if (reloader != nullptr) reloader->PlayReloadSound();
}
