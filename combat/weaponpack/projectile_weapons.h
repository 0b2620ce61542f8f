#pragma once
// The pack's five projectile weapons, each the template with what differs:
//   slugger   a magazine gun throwing its own casing push; retracts at 5 m/s whatever its speed
//   pulser    a magazine gun without magazine model or casings; retracts at 5 m/s
//   crossbow  shows its bolt, no muzzle flash, refills at 0.6 of the reload; retracts at 5 m/s
//   bow       the crossbow's parts, firing only when drawn (see below)
//   RPG       shows its rocket, refills at 0.4 of the reload
//
// The bow draws while "Aim" holds it in the aiming pose: a change of the pose plays the draw or undraw
// clip, and only a completed draw lets it fire. A drawn bow with "Fire1" held fires whenever the shot clip
// is over; readying, an undraw and a reload leave it undrawn. It never shows the crosshair. A new draw or
// undraw cancels the one under way, and an undraw that cannot play (during the shot clip or a reload)
// still leaves the bow undrawn.

#include "combat/weaponpack/pack_launcher.h"

class slugger : public PackLauncher<slugger> {
public:
    static constexpr Vector3 SHELL_FORCE{20.0f, 80.0f, 0.0f};
    static constexpr Vector3 SHELL_TORQUE{35.0f, 45.0f, 0.0f};
    float RetractStep() const { return RetractAtFixedPace(); }
};

class pulser : public PackLauncher<pulser> {
public:
    void PlaceOwn(const PackOwnParts& parts);
    float RetractStep() const { return RetractAtFixedPace(); }
};

class crossbow : public PackLoadedLauncher<crossbow> {
public:
    static constexpr float REFILL_AT = 0.6f;
    void PlaceOwn(const PackOwnParts& parts);
    float RetractStep() const { return RetractAtFixedPace(); }
};

class bow : public PackLoadedLauncher<bow> {
public:
    static constexpr float REFILL_AT = 0.6f;
    static constexpr const char* AIM_ANIM = "aimAnim";      // the draw clip
    static constexpr const char* UNAIM_ANIM = "unaimAnim";  // the undraw clip

    Ref<AudioClip> aimSound;  // the draw and undraw sound: the row's "aimSound"
    std::string aimAnim = AIM_ANIM, unaimAnim = UNAIM_ANIM;
    bool isaiming = false;    // in the aiming pose this frame
    bool lastaiming = false;  // isaiming of the frame before

    void PlaceOwn(const PackOwnParts& parts);
    void Start() override;
    float RetractStep() const { return RetractAtFixedPace(); }
    void O9();
    void F7();
    void F8();
    void F10();
    void fire();
    void reload();
    Routine doaim();

private:
    Behaviour::RoutineId drawing = 0;
};

class RPG : public PackLoadedLauncher<RPG> {
public:
    static constexpr float REFILL_AT = 0.4f;
};
