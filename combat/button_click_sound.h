#pragma once
// The click of the in-match menu's buttons, one piece for all of them. When its button starts it opens the
// profile with the game's password and salt and adds an audio source to the main camera's object; a stored
// sound setting decides whether the click plays and at which volume ("soundVolumeKey", the store's default
// when absent); without a stored setting the click plays at 0.3.

#include "platform/core/object.h"
#include "platform/engine/audio_source.h"

class ButtonClickSound {
public:
    Ref<AudioSource> aSource;      // added to the main camera's object at start
    Ref<AudioClip> buttonClickFx;  // editor value
    bool soundOn = true;
    float soundVolume = 0.3f;

    // When the button starts; `button` names the button in the log when there is no main camera.
    void Start(const char* button);
    // The click, when sound is on and there is a source and a clip.
    void Play() const;
};
