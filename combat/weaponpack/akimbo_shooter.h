#pragma once
// The pack's pair of guns, one in each hand, firing in turn from one magazine: gun 1 is the template's
// muzzle, shot sound source, shot clip and casing point, gun 2 has its own. Only shots pass the turn, so
// it carries across reloads and readying. The crosshair stays on while aiming.

#include <string>

#include "combat/weaponpack/pack_weapon_kit.h"
#include "combat/weaponpack/place_pack_weapon.h"

class akimboShooter : public PackWeapon<akimboShooter> {
public:
    Ref<AudioSource> fireAudioSource2;
    std::string fireAnim2;
    Ref<Transform> shellPos2, muzzle2;
    bool fireleft = false;  // the next shot is gun 2's

    void PlaceOwn(const PackOwnParts& parts);

    void ClearInFlight();  // gun 2's flash put out too
    void O1();             // gun 2's source stopped too
    void O6() {}           // no magazine model
    void O9() { PackKit::AllowAimAndFire(*this); }
    float RetractStep() const { return FrameStep(); }
    bool CrosshairShown() const { return true; }
    void S3() { PackKit::RecoilThroughCamera(*this); }
    void S4() { StartCoroutine(fireleft ? flashthemuzzle2() : flashthemuzzle1()); }
    void S6() { ShotSound(fireleft ? fireAudioSource2 : fireAudioSource, fireSound); }
    void S7() { ShotClip(fireleft ? fireAnim2 : fireAnim); }
    void S9();  // the gun's casing; the other gun's turn
    void reload() { PackKit::ReloadKeepingTheModel(*this); }
    void doRetract();  // also the normal fields of view at once

    Routine flashthemuzzle1() { return FlashMuzzle(muzzle); }
    Routine flashthemuzzle2() { return FlashMuzzle(muzzle2); }
    Routine ejectshell1(float t) { return ejectshell(t); }
    Routine ejectshell2(float t);
};
