/*
 * Eases speed and pitch, applies them, then runs the subclass hook last.
 */
#include "combat/barrel_spinner.h"

#include "platform/core/mathf.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"

void BarrelSpinner::Update() {
    const float dt = Time::deltaTime();
    barrelsrotatespeed = TARGET_SPEED;
    pitchspeed = TARGET_PITCH;
    // Closes a share dt of the gap: from 0, a 0.02 s frame gives 5000 * 0.02 = 100 degrees a
    // second.
    wantedspeed = Mathf::Lerp(wantedspeed, barrelsrotatespeed, dt);
    wantedpitch = Mathf::Lerp(wantedpitch, pitchspeed, dt);
    if (servoAudioSource) servoAudioSource->pitch = wantedpitch;
    if (barrels) barrels->Rotate(barrelrotatedirection * dt * wantedspeed);
    AfterSpin();
}
