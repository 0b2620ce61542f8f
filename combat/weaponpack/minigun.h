#pragma once
// The pack's rotary gun: aiming spins the barrels up towards SPIN_AIMING, and only a spin of SPIN_FIRES or
// more lets it fire, whatever the pose; the spin sound loops from a spin of SPIN_SOUNDS. At rest it points
// REST_PITCH degrees down. It starts unable to fire, and readying leaves that to the spin.

#include "combat/weaponpack/pack_weapon_kit.h"
#include "combat/weaponpack/place_pack_weapon.h"

class minigun : public PackWeapon<minigun> {
public:
    static constexpr Vector3 SHELL_FORCE{-30.0f, 80.0f, 0.0f};
    static constexpr Vector3 SHELL_TORQUE{-500.0f, 20.0f, 400.0f};
    static constexpr float SPIN_AIMING = 600.0f;
    static constexpr float SPIN_FIRES = 500.0f;
    static constexpr float SPIN_SOUNDS = 0.35f;
    static constexpr float PITCH_AIMING = 1.0f;  // the spin sound's pitch while aiming
    static constexpr float PITCH_IDLE = 0.3f;
    static constexpr float REST_PITCH = -9.0f;  // degrees about x, in the normal and aiming poses

    Ref<AudioSource> servoAudioSource;  // plays the spin sound
    Ref<AudioClip> servosound;
    Ref<Transform> barrels;                           // the cluster that spins
    Vector3 barrelrotatedirection{0.0f, 0.0f, 1.0f};  // spin axis and rate scale, in the cluster's axes
    float barrelsrotatespeed = 0.0f;                  // the spin's target
    float wantedspeed = 0.0f;                         // the spin
    float wantedpitch = 0.0f;                         // the spin sound's pitch
    float pitchspeed = 0.0f;                          // its target

    minigun() { canfire = false; }

    void PlaceOwn(const PackOwnParts& parts);

    void O6() {}  // no magazine model
    void O9() {   // firing is the spin's to allow
        canaim = true;
        showAIM(true);
    }
    void F3();  // the fields of view, then the spin follows its target
    void PoseRunning();
    void PoseSteady(bool aiming);  // the spin's target; firing left to the spin
    void F8();                     // the turn, then the spin gate
    bool CrosshairShown() const { return true; }
    void reload() { PackKit::ReloadKeepingTheModel(*this); }
};
