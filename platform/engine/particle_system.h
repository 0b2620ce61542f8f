#pragma once
// An effect that emits particles. Headless it emits nothing: it records what it was told (plays, stops,
// bursts) and keeps the playing state on the device's game clock, so tests can assert what an effect did.

#include "platform/engine/behaviour.h"

class ParticleSystem : public Behaviour {
public:
    float duration = 5.0f;  // seconds of game time one cycle lasts
    bool loop = true;
    bool playOnAwake = true;  // plays the first time it is enabled

    // Also on the effects below this one, inactive ones included, unless told otherwise.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    // A burst of `count` particles, playing or not; a negative count is logged and ignored.
    void Emit(int count);

    // From Play until Stop; without `loop`, also until `duration` has passed.
    bool IsPlaying() const;
    int PlayCount() const { return plays; }
    int StopCount() const { return stops; }
    int Emitted() const { return emitted; }

    void OnEnable() override;

private:
    template <typename Fn>
    void ForEach(bool withChildren, Fn&& fn);
    double Now() const;

    bool playing = false;
    bool playedOnAwake = false;
    double startedAt = 0.0;
    int plays = 0;
    int stops = 0;
    int emitted = 0;
};
