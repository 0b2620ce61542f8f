/*
 * Starts a level's music and ambience and fits them to the sound switches. Musiclevel creates an
 * object with a looping source, and a coroutine then polls the switch to mute or unmute it.
 * AmbientWindSoundScript reads the stored settings once, in Start, and does not follow later
 * changes.
 */
#include "shell/level_sounds.h"

#include "platform/engine/audio_listener.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/store/secure_prefs.h"
#include "platform/ui/ui_settings.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"

void Musiclevel::Start() {
    if (menuMusic.empty()) return;
    AudioClip* clip = Resources::Load<AudioClip>(menuMusic);
    if (clip == nullptr) return;
    musicObject = GetGameObject().OwnerWorld().CreateObject("Music - " + clip->GetName(), nullptr);
    auto* source = musicObject->AddComponent<AudioSource>();
    source->clip = Ref<AudioClip>(clip);
    source->loop = true;
    source->volume = musicVolume;
    // Muted music still plays on silently, so switching it on later needs only this flag cleared.
    source->mute = !UiSettings::MusicOn();
    source->Play();
    menuMusicAudioSource = source;
    StartCoroutine(FollowMusicSwitch());
}

Routine Musiclevel::FollowMusicSwitch() {
    while (true) {
        // The wait comes first because Start has just set the mute itself.
        co_await Wait(checkMusicInterval);
        CheckMusic();
    }
}

void Musiclevel::CheckMusic() {
    if (!menuMusicAudioSource) {
        // The music went with its object: nothing is left to hear.
        if (auto* listener = GetGameObject().GetComponentInParent<AudioListener>())
            listener->SetEnabled(false);
        return;
    }
    const bool mute = !UiSettings::MusicOn();
    if (menuMusicAudioSource->mute != mute) menuMusicAudioSource->mute = mute;
}

void AmbientWindSoundScript::Start() {
    GameStore::Init();
    if (!SecurePrefs::HasKey(ConstanteMoje::soundKey)) return;  // the source stays as the editor set it
    if (SecurePrefs::GetInt(ConstanteMoje::soundKey) == 1) {
        // The field's 0.3 gives way to the stored volume, or to 0 when none is stored.
        soundVolume = SecurePrefs::GetFloat(ConstanteMoje::soundVolumeKey, 0.0f);
        if (aSource) {
            aSource->volume = soundVolume;
            aSource->SetEnabled(true);
        }
        soundOn = true;
    } else {
        if (aSource) aSource->SetEnabled(false);
        soundOn = false;
    }
}
