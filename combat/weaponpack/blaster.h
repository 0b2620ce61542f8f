#pragma once
// The pack's pump-action scatter gun with a detachable magazine: a pump and a casing after every shot, the
// last one included; the template's reload.

#include <string>

#include "combat/weaponpack/pack_weapon_kit.h"
#include "combat/weaponpack/place_pack_weapon.h"

class blaster : public PackWeapon<blaster> {
public:
    Ref<AudioClip> pumpSound;
    std::string pumpAnim;

    void PlaceOwn(const PackOwnParts& parts) {
        pumpSound = parts.Sound("pumpSound");
        pumpAnim = parts.Clip("pumpAnim");
    }

    void fire() { PackKit::CycledFire(*this); }
    void S3() { PackKit::RecoilThroughCamera(*this); }
    Routine setfire() {
        return PackKit::CycledShot(*this, pumpAnim, pumpSound, PackKit::Cycle::AFTER_EVERY_SHOT);
    }
};
