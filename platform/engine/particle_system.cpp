/*
 * Keeps an effect's state as a flag and a start time instead of simulating anything. Play stamps
 * the game clock and IsPlaying compares that stamp with the clock when asked, so no per-frame
 * update is involved. Play and Stop share one walk over the effects, while Emit only adds to this
 * effect's own count.
 */
#include "platform/engine/particle_system.h"

#include <string>

#include "platform/core/log.h"
#include "platform/engine/world.h"

template <typename Fn>
void ParticleSystem::ForEach(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* effect : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) fn(*effect);
}

double ParticleSystem::Now() const {
    return GetGameObject().OwnerWorld().Clock().time;
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& effect) {
        effect.playing = true;
        effect.startedAt = effect.Now();
        ++effect.plays;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& effect) {
        effect.playing = false;
        ++effect.stops;
    });
}

void ParticleSystem::Emit(int count) {
    if (count < 0) {
        Debug::LogError("ParticleSystem.Emit on '" + GetGameObject().GetName() +
                        "': " + std::to_string(count) + " is not a particle count; nothing was emitted.");
        return;
    }
    emitted += count;
}

bool ParticleSystem::IsPlaying() const {
    // The flag stays set when a non-looping effect runs out; the clock decides then. Started at 10
    // with a duration of 5, it plays at 14.9 and not at 15.
    if (!playing) return false;
    return loop || Now() - startedAt < static_cast<double>(duration);
}

void ParticleSystem::OnEnable() {
    // Enabling it again later does not restart the effect.
    if (!playOnAwake || playedOnAwake) return;
    playedOnAwake = true;
    // Without children, because each effect below has its own OnEnable and `playOnAwake`.
    Play(false);
}
