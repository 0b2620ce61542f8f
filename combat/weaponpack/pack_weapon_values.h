#pragma once
// The editor values every weapon of the pack starts with, with their defaults: the tuning a member's row
// sets (see PackWeaponTuning). A member with values of its own keeps them beside these.

#include "platform/core/math_types.h"

struct PackWeaponValues {
    Vector3 normalposition{0.0f};   // local position in the normal pose
    Vector3 aimposition{0.0f};      // while aiming
    Vector3 retractPos{0.0f};       // while retracted (a grenade throw)
    float aimFOV = 45.0f;           // main camera while aiming, degrees
    float normalFOV = 65.0f;        // main camera otherwise
    float weaponnormalFOV = 32.0f;  // weapon camera otherwise
    float weaponaimFOV = 20.0f;     // weapon camera while aiming
    float speed = 1.0f;             // pose speed: a frame's step is speed × frame time
    int projectilecount = 1;        // rays per shot
    float inaccuracy = 0.02f;       // the current spread, handed to the hit-scan
    float spreadNormal = 0.08f;
    float spreadAim = 0.02f;
    float force = 500.0f;  // push on a body a ray hits
    float damage = 50.0f;  // of one ray
    float range = 100.0f;  // of one ray, metres
    float recoil = 5.0f;   // camera kick of one shot
    float fireAnimSpeed = 1.1f;
    float shellejectdelay = 0.0f;  // seconds from a shot to its casing
    int ammo = 200;                // the reserve: rounds outside the magazine
    int currentammo = 20;          // in the magazine; the value at the start is the capacity
    float runXrotation = 20.0f;    // weapon pitch while running, degrees
    float runYrotation = 0.0f;
    Vector3 runposition{0.0f};
};
