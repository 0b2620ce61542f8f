/*
 * Logs the clips it starts and works out from the clock whether one still plays, so nothing has to
 * step it.
 */
#include "platform/engine/audio_source.h"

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
    // Playing without a clip is recorded as an empty name.
    played.push_back(clip ? clip->GetName() : std::string());
}

void AudioSource::Stop() {
    playing = false;
    ++stops;
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShot, float) {
    if (!IsActiveAndEnabled() || !oneShot) return;
    played.push_back(oneShot->GetName());
}

bool AudioSource::IsPlaying() const {
    if (!playing || !IsActiveAndEnabled()) return false;
    if (loop || !clip || clip->length <= 0.0f) return true;
    // A clip of length 2 started at 10 plays until 12.
    return Now(*this) - startedAt < clip->length;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // Not counted as a stop.
    playing = false;
}
