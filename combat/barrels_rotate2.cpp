/*
 * Sets the servo's volume again after every spin step, replacing whatever was set before.
 */
#include "combat/barrels_rotate2.h"

#include "platform/engine/game_object.h"

void BarrelsRotate2::AfterSpin() {
    if (servoAudioSource) servoAudioSource->volume = SERVO_VOLUME;
}
