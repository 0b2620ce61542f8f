/*
 * Spins a cluster of barrels and lets their speed decide when the gun may fire. The pose methods
 * set targets for the spin and the sound's pitch, F3 moves wantedspeed and wantedpitch towards
 * them and turns the barrels, and F8 reads wantedspeed to run the looping sound and set canfire.
 */
#include "combat/weaponpack/minigun.h"

#include "combat/weaponpack/pack_weapon_table.h"

void minigun::PlaceOwn(const PackOwnParts& parts) {
    servoAudioSource = &parts.Source();
    servosound = parts.Sound("servosound");
    barrels = &parts.Part("barrels", true);
}

void minigun::F3() {
    PackWeapon::F3();
    // Closes a share of the remaining gap: at 0.02 s a frame that is 4 %, so from rest towards 600
    // the first step is 24, and 500 is passed after about 0.9 s.
    wantedspeed = Mathf::Lerp(wantedspeed, barrelsrotatespeed, 2.0f * FrameTime());
    wantedpitch = Mathf::Lerp(wantedpitch, pitchspeed, 2.0f * FrameTime());
    if (servoAudioSource) servoAudioSource->pitch = wantedpitch;
    if (barrels) barrels->Rotate(barrelrotatedirection * (FrameTime() * wantedspeed));
}

void minigun::PoseRunning() {
    PackWeapon::PoseRunning();
    // Running drops the spin's target to 0 even if the gun was aimed; a full 600 then falls below
    // 500 in about 0.1 s.
    pitchspeed = PITCH_IDLE;
    barrelsrotatespeed = 0.0f;
}

void minigun::PoseSteady(bool aiming) {
    wantedrotation = Vector3(REST_PITCH, 0.0f, 0.0f);
    barrelsrotatespeed = aiming ? SPIN_AIMING : 0.0f;
    pitchspeed = aiming ? PITCH_AIMING : PITCH_IDLE;
    HoldPose(aiming);
}

void minigun::F8() {
    PackWeapon::F8();
    // Below the sound's threshold the gate leaves canfire as it was (a long frame can pass 500 to below
    // 0.35).
    if (wantedspeed >= SPIN_SOUNDS) {
        // Started when silent, so the loop is not restarted on later calls.
        if (servoAudioSource && !servoAudioSource->IsPlaying()) {
            servoAudioSource->clip = servosound;
            servoAudioSource->loop = true;
            servoAudioSource->Play();
        }
        // From 0.35 up to 500 the sound runs but firing is refused.
        canfire = wantedspeed >= SPIN_FIRES;
    } else if (servoAudioSource) {
        servoAudioSource->Stop();
    }
}

namespace PackWeaponTable {

// A long belt fired fast once the barrels spin.
const PackWeaponTuning MINIGUN{
    .name = "minigun",
    .values = {.normalposition = {0.2f, -0.4f, 0.5f},
               .aimposition = {0.1f, -0.35f, 0.45f},
               .retractPos = {0.2f, -0.9f, 0.3f},
               .aimFOV = 55.0f,
               .weaponaimFOV = 28.0f,
               .spreadNormal = 0.08f,
               .damage = 30.0f,
               .recoil = 2.0f,
               .fireAnimSpeed = 1.0f,
               .shellejectdelay = 0.02f,
               .ammo = 400,
               .currentammo = 200,
               .runposition = {0.1f, -0.45f, 0.4f}},
    .fireAnim = {"fire", 0.06f},
    .reloadAnim = {"reload", 4.5f},
    .readyAnim = {"ready", 0.9f},
    .hideAnim = {"hide", 0.5f},
    .emptySound = {"minigun_empty", 0.3f},
    .fireSound = {"minigun_fire", 0.2f},
    .readySound = {"minigun_ready", 0.6f},
    .reloadSound = {"minigun_reload", 4.5f},
    .shell = PackTemplates::SHELL,
    .throwSound = {"grenade_throw", 0.5f},
    .ownSounds = {{"servosound", {"minigun_servo", 0.0f}}},
};

}  // namespace PackWeaponTable
