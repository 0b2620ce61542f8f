/*
 * Applies the sound setting in Awake alone, so the spin step never reads the store.
 */
#include "combat/barrels_rotate.h"

#include "platform/engine/game_object.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"

void BarrelsRotate::Awake() {
    GameStore::Init();
    if (!SecurePrefs::HasKey(ConstanteMoje::soundKey)) return;
    // Only a stored 1 counts as on.
    soundOn = SecurePrefs::GetInt(ConstanteMoje::soundKey) == 1;
    if (servoAudioSource) servoAudioSource->volume = soundOn ? SERVO_VOLUME : 0.0f;
}
