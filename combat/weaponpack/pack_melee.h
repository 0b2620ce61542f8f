#pragma once
// The pack's melee weapons and chainsaw: the template's readying, put-away, grenade throw, poses and fields
// of view, without magazine, dry click or crosshair. Their magazine count shows 0.
//   knife        swings a random clip of its grip; "Aim" changes grip A/B (one change per change clip)
//   baseballbat  swings a random clip; no swing while retracted for a grenade throw
//   flashlight   swings a random clip, idles between swings; throws grenades only while idling
//   chainsaw     saws while "Fire1" is held: the blade's trigger deals its damage and the chain runs
// A swing plays a random sound and clip, and its blow, the hit-scan's melee ray, lands BLOW_DELAY later.
// The knife, the bat and the chainsaw keep no reserve (their row's reserve is NO_RESERVE); the flashlight
// leaves its reserve entry alone. None of them takes "pickAmmo".

#include <string>
#include <vector>

#include "combat/weaponpack/pack_effects.h"
#include "combat/weaponpack/pack_weapon.h"
#include "combat/weaponpack/place_pack_weapon.h"
#include "platform/engine/renderer.h"

template <typename Member>
class PackMelee : public PackWeapon<Member> {
public:
    static constexpr float BLOW_DELAY = 0.3f;
    static constexpr bool SWINGS = true;  // false: no swing sounds in its row (the chainsaw)

    std::vector<Ref<AudioClip>> fireSounds;  // the row's "fireSounds"

    // The template's messages but "pickAmmo": these weapons keep no reserve to replace.
    static MessageHandlers Handlers() {
        return {Handler(PackMessages::DO_RETRACT, &PackMelee::OnRetract),
                Handler(PackMessages::DO_NORMAL, &PackMelee::OnNormal)};
    }

    // The swing sounds and the member's own clips; no magazine model, muzzle or casing.
    void PlaceOwn(const PackOwnParts& parts);
    void O9() { this->canfire = true; }
    void F9() {}
    // A swing of one of the clips, unless a clip plays.
    void Swing(const std::vector<std::string>& clips);
    Routine firedelayed(float waitTime);

private:
    void OnRetract() { this->self().doRetract(); }
    void OnNormal() { this->self().doNormal(); }
};

class knife : public PackMelee<knife> {
public:
    std::vector<std::string> fireAnimsA{"swingA1", "swingA2"}, fireAnimsB{"swingB1", "swingB2"};
    std::string hideA = "hideA", hideB = "hideB", readytoA = "readytoA", switchA = "switchA",
                switchB = "switchB";
    bool isA = true;

    void PlaceClips(const PackOwnParts& parts);
    void O7() {}
    void O8();
    void F7();
    void F10();
    void fire() { Swing(isA ? fireAnimsA : fireAnimsB); }
    void doswitch();
    void doRetract() { PlayClip(isA ? hideA : hideB); }
};

class baseballbat : public PackMelee<baseballbat> {
public:
    std::vector<std::string> fireAnimsA{"swing1", "swing2"};

    void PlaceClips(const PackOwnParts& parts) { fireAnimsA = parts.Clips("fireAnimsA"); }
    float RetractStep() const { return RetractAtFixedPace(); }
    void F7();
    void F10();
    void fire() { Swing(fireAnimsA); }
};

class flashlight : public PackMelee<flashlight> {
public:
    std::vector<std::string> fireAnims{"swing1", "swing2"};
    std::string idleAnim = "idleAnim";
    float idleAnimSpeed = 0.4f;

    void PlaceClips(const PackOwnParts& parts);
    void O4();
    bool GrenadeReady() { return myanimation->IsPlaying(idleAnim) && inventory->grenade >= 1; }
    void F7();
    void F10();
    void fire() { Swing(fireAnims); }
};

class chainsaw : public PackMelee<chainsaw> {
public:
    static constexpr bool HIT_SCAN = false;             // the blade's trigger deals the damage
    static constexpr bool SWINGS = false;               // it saws: no swing sounds
    static constexpr const char* PANNING = "_panning";  // the chain's material float: 1 runs, 0 stands

    Ref<Transform> bladecollider;  // the blade's trigger, with triggerdamage and its sparks and blood
    Ref<Transform> blade;          // the blade model
    std::string idleAnim = "idleAnim";
    float idleAnimSpeed = 0.2f;

    void PlaceClips(const PackOwnParts& parts) { idleAnim = parts.Clip("idleAnim"); }

    // Builds the blade and its trigger, sparks, blood and impact source under the weapon.
    void PlaceOwn(const PackOwnParts& parts);
    void O9();
    bool GrenadeReady() { return !myanimation->IsPlaying(fireAnim); }
    void F7();
    void F10();
    triggerdamage* Trigger() const;

private:
    void Run(bool on);
};
