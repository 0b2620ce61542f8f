#pragma once
// Plays clips and records what it played; time passes on the device's real-time clock. A source is playing
// while its clip plays or a one-shot of known length still sounds. Stop ends both; so does disabling the
// source or deactivating its object, which is not counted as a Stop, and enabling it again plays its clip
// only if it plays on awake.

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/resources.h"

class AudioClip : public ScriptableObject {
public:
    float length = 0.0f;  // seconds; 0 for a clip of unknown length (plays until stopped)
};

class AudioSource : public Behaviour {
public:
    Ref<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;  // playback speed; recorded, as headless nothing sounds
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float spatialBlend = 0.0f;

    void Play();
    void Stop();
    void PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale = 1.0f);
    bool IsPlaying() const;

    // Every clip name started on this source, in order (one-shots too).
    const std::vector<std::string>& Played() const { return played; }
    int StopCount() const { return stops; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool playing = false;
    double startedAt = 0.0;
    double oneShotsUntil = 0.0;  // real time at which the last one-shot still sounding ends
    std::vector<std::string> played;
    int stops = 0;
};
