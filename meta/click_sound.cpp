/*
 * Finds or adds an audio source on the main camera, prepares it and plays clips through it; Play
 * takes the sound switch as an argument and does not read the game manager itself.
 */
#include "meta/click_sound.h"

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "shell/game_manager.h"

namespace ClickSound {

Ref<AudioSource> CameraSource(bool addNew) {
    Camera* camera = Camera::Main();
    if (camera == nullptr) return {};
    // With addNew the lookup is skipped, so the settings below do not touch a source already
    // there.
    AudioSource* source = addNew ? nullptr : camera->GetComponent<AudioSource>();
    if (source == nullptr) source = camera->GetGameObject().AddComponent<AudioSource>();
    source->spatialBlend = 0.0f;
    source->volume = 1.0f;
    source->playOnAwake = false;
    return Ref<AudioSource>(source);
}

bool GameSoundOn() {
    return GameManager::Instance ? GameManager::Instance->soundOn : true;
}

void Play(AudioSource* source, const Ref<AudioClip>& clip, float volume, bool soundOn) {
    if (source == nullptr) return;
    source->volume = volume;
    source->clip = clip;
    if (soundOn) source->Play();
}

}  // namespace ClickSound
