#pragma once
// The pack's pump shotgun: `projectilecount` pellets a shot, a pump with a casing after every shot but the
// last, and a reload shell by shell with a shell shown in the hand.

#include <string>

#include "combat/weaponpack/pack_weapon_kit.h"
#include "combat/weaponpack/place_pack_weapon.h"

class shotgun : public PackWeapon<shotgun> {
public:
    Ref<Transform> handshell;  // the shell held in the hand while loading
    Ref<AudioClip> pumpSound, reloadonceSound, reloadlastSound;
    std::string toreloadAnim, reloadonceAnim, reloadlastAnim, pumpAnim;

    void PlaceOwn(const PackOwnParts& parts);

    void O1();    // the hand shell hidden first
    void O6() {}  // no magazine model
    void fire() { PackKit::CycledFire(*this); }
    void S3() { PackKit::RecoilThroughCamera(*this); }
    Routine setfire() {
        return PackKit::CycledShot(*this, pumpAnim, pumpSound, PackKit::Cycle::FROM_TWO_ROUNDS);
    }
    void reload() { PackKit::SequenceReload(*this); }
    Routine setreload();
};
