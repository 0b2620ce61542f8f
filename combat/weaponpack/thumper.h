#pragma once
// The pack's two-barrel gun, a magazine of two: the left barrel fires first, then the right; the spent
// cases come out when it is reloaded, which loads the barrels one at a time: both from empty, the spent one
// otherwise. A barrel takes half the capacity, never more than the magazine lacks.

#include <string>
#include <vector>

#include "combat/weaponpack/pack_weapon_kit.h"
#include "combat/weaponpack/place_pack_weapon.h"

class Thumper : public PackWeapon<Thumper> {
public:
    Ref<AudioClip> reload2Sound;  // the partial reload
    std::string reload2Anim;
    Ref<Transform> muzzleLeft, muzzleRight;  // the flashes of the two barrels

    void PlaceOwn(const PackOwnParts& parts);

    void ClearInFlight();  // both flashes put out
    void O6() {}           // no magazine model
    void O9() { PackKit::AllowAimAndFire(*this); }
    void S3() { PackKit::RecoilThroughCamera(*this); }
    void S4();    // the barrel's own flash
    void S9() {}  // the cases come out at the reload
    void reload();
    Routine ejectshell(float t) { return PackKit::DropSpentCasings(*this, t); }
    Routine setreload(float t);   // both barrels, from empty
    Routine setreload2(float t);  // the spent barrel

private:
    void LoadBarrel();
    // Locks, then after each share of t but the last loads a barrel; unlocks after the last.
    Routine LoadBarrels(float t, std::vector<float> shares);
};
