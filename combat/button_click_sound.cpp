/*
 * Start prepares the source and reads the sound setting once; Play then relies on both and stays
 * silent while there is no source.
 */
#include "combat/button_click_sound.h"

#include <string>

#include "platform/core/log.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"

void ButtonClickSound::Start(const char* button) {
    GameStore::Init();
    if (Camera* main = Camera::Main()) {
        aSource = main->GetGameObject().AddComponent<AudioSource>();
        aSource->playOnAwake = false;
    } else {
        Debug::LogWarning(std::string(button) +
                          ": no main camera to carry the click sound; the click stays silent.");
    }
    if (!SecurePrefs::HasKey(ConstanteMoje::soundKey)) return;
    // Only a stored 1 means on. The fields are set even without a source, so they reflect the
    // setting either way.
    soundOn = SecurePrefs::GetInt(ConstanteMoje::soundKey) == 1;
    if (soundOn) soundVolume = SecurePrefs::GetFloat(ConstanteMoje::soundVolumeKey);
    if (!aSource) return;
    // With sound off the source itself is disabled too, and its volume is left alone.
    aSource->SetEnabled(soundOn);
    if (soundOn) aSource->volume = soundVolume;
}

void ButtonClickSound::Play() const {
    if (soundOn && aSource && buttonClickFx) aSource->PlayOneShot(buttonClickFx, soundVolume);
}
