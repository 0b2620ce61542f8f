#pragma once
// The pack's gun behind a riot shield: "Aim" raises the shield instead of aiming; the gun neither fires nor
// shows its crosshair while the shield is up, and each raise and each lowering plays its clip once.

#include <string>

#include "combat/weaponpack/pack_weapon_kit.h"
#include "combat/weaponpack/place_pack_weapon.h"

class shield : public PackWeapon<shield> {
public:
    std::string guardAnim, unguardAnim;  // raising and lowering the shield
    bool isguarding = false;
    bool lastguarding = false;  // isguarding at the end of the last frame

    void PlaceOwn(const PackOwnParts& parts) {
        guardAnim = parts.Clip("guardAnim");
        unguardAnim = parts.Clip("unguardAnim");
    }

    void Start() override {
        PackWeapon::Start();
        lastguarding = isguarding;
    }
    void F7();  // the pose, then the shield's clip on a change
    void PoseRetracted() {
        PackWeapon::PoseRetracted();
        isguarding = false;
    }
    void PoseRunning() {
        PackWeapon::PoseRunning();
        isguarding = false;
    }
    void PoseSteady(bool guard);  // no aiming pose: the shield goes up
    bool CrosshairShown() const { return !isguarding; }
    void S3() { PackKit::RecoilThroughCamera(*this); }
    void doguard();  // the raise or lower clip, unless a reload is under way
};
