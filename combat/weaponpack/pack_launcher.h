#pragma once
// The pack's projectile launchers: the weapon template firing one copy of a projectile template per shot
// from `projectilePos`, in place of the hit-scan's rays (the launchers have no hit-scan link). The launchers
// that show their loaded bolt, arrow or rocket on the weapon (PackLoadedLauncher) hide it as the shot leaves
// and show it again at the reload's refill; the model is the placed weapon's magazine-model part, held in
// `loaded`. They have no manual reload.

#include "combat/weaponpack/pack_weapon.h"
#include "combat/weaponpack/pack_weapon_tuning.h"
#include "combat/weaponpack/place_pack_weapon.h"

template <typename Member>
class PackLauncher : public PackWeapon<Member> {
public:
    static constexpr bool HIT_SCAN = false;

    ObjectTemplate projectile;     // what a shot creates
    Ref<Transform> projectilePos;  // where, and facing which way

    // The row's projectile, a launch point at the weapon, and no hit-scan link.
    void PlaceOwn(const PackOwnParts& parts);
    void O9() {
        this->canaim = true;
        this->canfire = true;
    }
    void S5();
};

template <typename Member>
class PackLoadedLauncher : public PackLauncher<Member> {
public:
    Ref<Transform> loaded;  // the loaded bolt, arrow or rocket

    void PlaceOwn(const PackOwnParts& parts);
    void O6() { this->Show(loaded, true); }
    void F1() {}
    void S3() {
        PackWeapon<Member>::S3();
        this->Show(loaded, false);
    }
    Routine deactivateShell(float) { co_return; }
    void Refill(int start) {
        PackWeapon<Member>::Refill(start);
        this->Show(loaded, true);
    }
};

template <typename Member>
void PackLauncher<Member>::PlaceOwn(const PackOwnParts& parts) {
    projectile = parts.Projectile();
    projectilePos = &parts.Part("projectilePos", true);
    this->DropParts(PackWeapon<Member>::RAYS);
}

template <typename Member>
void PackLauncher<Member>::S5() {
    if (!projectile || !projectilePos) return;
    projectile.Instantiate(projectilePos->Position(), projectilePos->Rotation());
}

template <typename Member>
void PackLoadedLauncher<Member>::PlaceOwn(const PackOwnParts& parts) {
    PackLauncher<Member>::PlaceOwn(parts);
    loaded = this->DropParts(PackWeapon<Member>::MAGAZINE_MODEL | PackWeapon<Member>::CASING);
}
