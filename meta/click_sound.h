#pragma once
// The shop's click sounds: a 2D source on the main camera, played only while the game's sound is on.

#include "platform/engine/audio_source.h"

namespace ClickSound {
// The main camera's source (a new one of its own when `addNew`), made 2D at full volume, not playing on
// start; empty without a main camera.
Ref<AudioSource> CameraSource(bool addNew);
// The game manager's sound switch; on without a game manager.
bool GameSoundOn();
void Play(AudioSource* source, const Ref<AudioClip>& clip, float volume, bool soundOn);
}  // namespace ClickSound
