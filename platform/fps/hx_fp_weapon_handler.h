#pragma once
// The weapon handler of a first-person player: it also counts rounds. A shot takes the shooter's ammo use
// from the drawn weapon's clip; a shot the clip cannot pay for is refused and the automatic-reload attempt
// is tried. Reload (the player's activity) puts in a spare clip once the weapon's reloader's time has
// passed; it cannot start for a weapon that has nothing to reload, and switching weapons cancels it.

#include "platform/fps/hx_weapon_handler.h"

class hx_FPWeaponHandler : public hx_WeaponHandler {
public:
    bool ReloadAutomatically = true;

    bool IsReloading() const;

protected:
    void RegisterWithPlayer() override;
    void UpdateFiring() override;
    bool CanFire(hx_FPWeapon& weapon, hx_Shooter& shooter) override;
    void OnFired(hx_FPWeapon& weapon, hx_Shooter& shooter) override;
    void OnWeaponChanged() override;

    // The automatic-reload attempt: refused when ReloadAutomatically is off, no weapon is drawn or it is a
    // melee weapon; otherwise whether the player's Reload starts.
    virtual bool OnAttempt_AutoReload();
    bool CanStart_Reload();
    void OnStart_Reload();

private:
    double reloadDoneAt = 0.0;  // game time the running reload fills the clip
};
