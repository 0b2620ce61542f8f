/*
 * Works out on demand whether a source sounds, comparing stored times with the real-time clock, so
 * no per-frame update is needed.
 */
#include "platform/engine/audio_source.h"

#include <algorithm>

#include "platform/engine/world.h"

namespace {
double Now(const Component& source) {
    return source.GetGameObject().OwnerWorld().Clock().realtimeSinceStartup;
}
}  // namespace

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;
    playing = true;
    startedAt = Now(*this);
    // Without a clip an empty name is recorded.
    played.push_back(clip ? clip->GetName() : std::string());
}

void AudioSource::Stop() {
    playing = false;
    oneShotsUntil = 0.0;
    ++stops;
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShot, float) {
    if (!IsActiveAndEnabled() || !oneShot) return;
    // Overlapping one-shots keep the latest end: 3 s from 10, then 1 s from 11, gives 13.
    played.push_back(oneShot->GetName());
    // A one-shot of unknown length is heard and over at once: nothing would ever stop it otherwise.
    if (oneShot->length > 0.0f) oneShotsUntil = std::max(oneShotsUntil, Now(*this) + oneShot->length);
}

bool AudioSource::IsPlaying() const {
    if (!IsActiveAndEnabled()) return false;
    if (Now(*this) < oneShotsUntil) return true;
    if (!playing) return false;
    if (loop || !clip || clip->length <= 0.0f) return true;
    // The flag outlives the clip: 2 s started at 10 reads false from 12 on.
    return Now(*this) - startedAt < clip->length;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    playing = false;
    oneShotsUntil = 0.0;
}
