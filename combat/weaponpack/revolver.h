#pragma once
// The pack's six-chamber revolver: the cases stay in the cylinder after a shot; the reload opens it, drops
// the spent cases, loads chamber by chamber with a round model for each, and closes it.

#include <array>
#include <string>

#include "combat/weaponpack/pack_weapon_kit.h"
#include "combat/weaponpack/place_pack_weapon.h"

class revolver : public PackWeapon<revolver> {
public:
    Ref<AudioClip> toreloadSound, reloadonceSound, reloadlastSound;
    std::array<Ref<Transform>, PackMemberRules::CHAMBERS> bullets;    // bullet1 to bullet6
    int bulletactivator = PackMemberRules::CHAMBERS;                  // how many chamber rounds show
    std::string toreloadAnim, reloadlastAnim;                         // opening and closing the cylinder
    std::array<std::string, PackMemberRules::CHAMBERS> reloadBAnims;  // reloadB1Anim to reloadB6Anim

    void PlaceOwn(const PackOwnParts& parts);

    void O6() {}  // no magazine model
    void F8();    // the turn, then the chamber rounds shown
    void S3() { PackKit::RecoilThroughCamera(*this); }
    void S9() {}  // the cases stay in the cylinder until the reload
    void reload() { PackKit::SequenceReload(*this); }
    Routine setreload();
    Routine ejectshell(float t) { return PackKit::DropSpentCasings(*this, t); }
};
