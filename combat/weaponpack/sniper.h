#pragma once
// The pack's bolt-action rifle: the bolt is worked, with a casing, after every shot but the last, and again,
// without a casing, at the end of a reload. It pulls back for a grenade at a fixed pace.

#include <string>

#include "combat/weaponpack/pack_weapon_kit.h"
#include "combat/weaponpack/place_pack_weapon.h"

class sniper : public PackWeapon<sniper> {
public:
    std::string ejectshellAnim;  // working the bolt

    void PlaceOwn(const PackOwnParts& parts) { ejectshellAnim = parts.Clip("ejectshellAnim"); }

    float RetractStep() const { return RetractAtFixedPace(); }
    void fire() { PackKit::CycledFire(*this); }
    Routine setfire() {
        return PackKit::CycledShot(*this, ejectshellAnim, readySound, PackKit::Cycle::FROM_TWO_ROUNDS);
    }
    Routine setreload(float t);
};
