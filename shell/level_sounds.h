#pragma once
// The two sounds of the levels: the level music, which follows the UI package's own music switch, and an
// ambient loop, which follows the stored sound settings when it starts.

#include <string>

#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"

class Musiclevel : public Behaviour {
public:
    std::string menuMusic;  // editor: the name of a music clip among the loadable resources
    float musicVolume = 0.5f;
    float checkMusicInterval = 0.1f;  // seconds between two looks at the music switch
    Ref<AudioSource> menuMusicAudioSource;

    void Start() override;
    // Matches the music's mute to the music switch.
    void CheckMusic();

private:
    Routine FollowMusicSwitch();
    Ref<GameObject> musicObject;
};

class AmbientWindSoundScript : public Behaviour {
public:
    Ref<AudioSource> aSource;  // editor value
    float soundVolume = 0.3f;
    bool soundOn = true;

    void Start() override;
};
