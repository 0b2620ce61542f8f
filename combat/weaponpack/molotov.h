#pragma once
// The pack's thrown bottle: the template's readying, poses, fields of view and grenade arm, throwing one
// bottle (a molotovcocktail) per "Fire1". The throw is split over the fire clip: the lighter for 0.3 of it,
// the burning rag for 0.34, the release, then 0.36 more; a spare bottle is then loaded by the template's
// reload with the reload clip. With no spare left the hand stays empty, the empty clip plays and "Fire1"
// clicks dry. One throw runs at a time; an empty hand with spare bottles loads one before it can throw
// again. Put away empty, the hand slides to its retracted pose instead of playing the put-away clip.

#include <string>

#include "combat/weaponpack/pack_weapon.h"
#include "combat/weaponpack/place_pack_weapon.h"

class molotov : public PackWeapon<molotov> {
public:
    static constexpr bool HIT_SCAN = false;
    static constexpr float LIGHT_SHARE = 0.3f;    // of the fire clip: the lighter burns
    static constexpr float RAG_SHARE = 0.34f;     // then the rag, until the release
    static constexpr float FOLLOW_SHARE = 0.36f;  // then the follow-through

    ObjectTemplate projectile;  // the bottle, carrying molotovcocktail
    float throwforce = 200.0f;
    Ref<Transform> handmolotov;  // the bottle in the hand: the placed weapon's magazine-model part
    Ref<Transform> lighterparticles, bottleparticles;
    std::string emptyAnim = "emptyAnim", idleAnim = "idleAnim";
    float idleAnimSpeed = 0.4f;
    bool throwing = false;  // a throw is under way

    void PlaceOwn(const PackOwnParts& parts);
    void ClearInFlight();
    void O6();
    void O7() {}
    void O8();
    void O9() {}
    void F1() {}
    bool GrenadeReady() { return myanimation->IsPlaying(idleAnim) && inventory->grenade >= 1; }
    void F7();
    void F8();
    void F9() {}
    void F10();
    void fire();
    Routine throwprojectile(float t);
    void doRetract();

private:
    bool NoBottle() const { return ammo == 0 && currentammo < 1; }
    // The next bottle from the spares, through the reload clip.
    void LoadBottle();
};
