#pragma once
// Whether the framework's sound-playing components may play: each takes the setting once, at the moment
// its class names, from one of two sources the game installs per device (the stored sound setting, or the
// game manager's). With no source installed sounds play.

#include <functional>
#include <vector>

#include "platform/engine/audio_source.h"

class hx_SoundGate {
public:
    using Source = std::function<bool()>;

    static bool Stored();
    static bool Manager();
    static void SetStoredSource(Source source);
    static void SetManagerSource(Source source);

    // Plays the clip once on the component's audio source, when the gate is open and both exist.
    static void Play(const Component& on, const Ref<AudioClip>& clip, bool soundOn);
    // One of the clips, picked on the device's random generator; nothing when there are none.
    static void PlayRandom(const Component& on, const std::vector<Ref<AudioClip>>& clips, bool soundOn);
};
