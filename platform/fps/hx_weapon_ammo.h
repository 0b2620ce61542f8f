#pragma once
// The rounds of one weapon: those loaded in its clip and the spare clips it carries. Plain rules, no engine,
// so the handler, the HUD and tests share them. A weapon whose clip holds nothing (a melee weapon) needs
// no rounds to fire.

struct hx_WeaponAmmo {
    int Ammo = 0;      // rounds loaded
    int ClipSize = 0;  // rounds a full clip holds; 0: the weapon uses none
    int Clips = 0;     // spare full clips

    bool UsesAmmo() const { return ClipSize > 0; }
    // Whether `rounds` can be taken from the loaded clip now.
    bool CanUse(int rounds) const { return rounds >= 0 && (!UsesAmmo() || Ammo >= rounds); }
    // Takes `rounds` from the loaded clip; false, and nothing taken, when there are not enough.
    [[nodiscard]] bool TryUse(int rounds) {
        if (!CanUse(rounds)) return false;
        if (UsesAmmo()) Ammo -= rounds;
        return true;
    }
    // A spare clip can replace a clip that is not full.
    bool CanReload() const { return UsesAmmo() && Clips > 0 && Ammo < ClipSize; }
    // Puts in a full spare clip; the rounds left in the old one go with it.
    [[nodiscard]] bool TryReload() {
        if (!CanReload()) return false;
        Ammo = ClipSize;
        --Clips;
        return true;
    }
};
