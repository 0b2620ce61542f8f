#pragma once
// The pack's belt-fed machine gun: its last eight belt rounds shown as models, the fed round shown while a
// shot clip plays; a short reload when the belt is not empty or the reserve is low, refilled at 35 % of the
// clip; the dry click only from the "Fire1" axis. It pulls back for a grenade at a fixed pace.

#include <array>
#include <string>

#include "combat/weaponpack/pack_weapon_kit.h"
#include "combat/weaponpack/place_pack_weapon.h"

class machinegun : public PackWeapon<machinegun> {
public:
    static constexpr float KICK_FROM = -0.05f;
    static constexpr float KICK_TO = 0.05f;
    static constexpr float PITCH_SPAN = 0.2f;
    static constexpr float REFILL_AT = 0.35f;

    Ref<AudioClip> reload2Sound;
    std::array<Ref<Transform>, PackMemberRules::BELT> bullets;  // bullet1 to bullet8
    Ref<Transform> nextbullet;                                  // the belt round being fed; none at first
    std::string reload2Anim;                                    // the short reload

    void PlaceOwn(const PackOwnParts& parts);

    void O6() {}  // no magazine model
    float RetractStep() const { return RetractAtFixedPace(); }
    void F8();  // the turn, then the belt
    void DryClick();
    bool S1();  // also the fed round: shown while a clip plays, hidden as a shot starts
    void reload();
};
