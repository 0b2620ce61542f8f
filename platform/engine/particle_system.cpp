/*
 * Counts emitted particles against the game clock and reports their predicted collisions. Play
 * marks the start time and subscribes Advance to the world's animation step, which first emits
 * what the elapsed time owes, then delivers the flights that have arrived. Timed emission and
 * bursts meet in Spawn, which may queue one flight for the whole batch. The subscription lasts
 * while there is something to emit or deliver, and enabling the effect restores it.
 */
#include "platform/engine/particle_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/engine/collider.h"
#include "platform/engine/guarded_call.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/world.h"

namespace {
constexpr double MAX_RATE = 1e6;  // particles per second; beyond it a rate is taken as this
// Tolerance for rounding in the summed times, so a flight due exactly now is not held until the
// next step.
constexpr double DUE_EPSILON = 1e-9;

// Calls OnParticleCollision(other) on each active and enabled behaviour of `object`.
void Tell(GameObject& object, GameObject& other) {
    const BehaviourHandles receivers(object);
    const Ref<GameObject> otherRef(&other);
    for (const Ref<Behaviour>& b : receivers) {
        // Checked again before each call, since an earlier callback may have destroyed either
        // object or disabled this behaviour.
        if (!b || !otherRef || !b->IsActiveAndEnabled()) continue;
        GuardedCall(object, "OnParticleCollision", [&] { b->OnParticleCollision(*otherRef); });
    }
}
}  // namespace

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
        // Replaying restarts the cycle and drops the owed fraction, but particles already in
        // flight stay. On a disabled effect Listen does nothing, and OnEnable subscribes later.
        effect.playing = true;
        effect.startedAt = effect.Now();
        effect.emittedUntil = effect.startedAt;
        effect.owed = 0.0;
        ++effect.plays;
        effect.Listen();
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
    Spawn(count);
}

bool ParticleSystem::IsPlaying() const {
    if (!playing) return false;
    return loop || Now() - startedAt < static_cast<double>(duration);
}

void ParticleSystem::Listen() {
    if (!animateStep.IsActive() && IsActiveAndEnabled())
        animateStep = GetGameObject().OwnerWorld().onAnimate.Add(this, &ParticleSystem::Advance);
}

void ParticleSystem::Advance(double) {
    const double now = Now();
    // Tests the raw flag, not IsPlaying, so the step that passes the end of a one-shot effect
    // still emits the remainder up to its duration.
    if (playing) EmitOverTime(now);
    DeliverArrived(now);
    if (!IsPlaying() && flights.empty()) animateStep.Reset();
}

void ParticleSystem::EmitOverTime(double now) {
    const double until = loop ? now : std::min(now, startedAt + static_cast<double>(duration));
    if (until <= emittedUntil) return;
    const double span = until - emittedUntil;
    if (emission.enabled) {
        // The rate at the middle of the span, on the cycle's normalised time.
        const double middle = (emittedUntil + until) * 0.5 - startedAt;
        const double cycle =
            duration > 0.0f ? std::fmod(middle, static_cast<double>(duration)) / duration : 0.0;
        const double rate = emission.rateOverTime.Evaluate(static_cast<float>(cycle));
        // At 10 particles per second a 0.25 s span adds 2.5: two are spawned and 0.5 is carried to
        // the next step.
        owed += (rate > 0.0 ? std::min(rate, MAX_RATE) : 0.0) * span;  // also a NaN rate emits nothing
        // The small margin lets a sum such as 0.9999999 count as one particle; the remainder is
        // then clamped so it can't go negative.
        const double whole = std::floor(owed + 1e-6);
        owed = std::max(0.0, owed - whole);
        Spawn(static_cast<int>(whole));
    }
    emittedUntil = until;
}

void ParticleSystem::Spawn(int count) {
    if (count <= 0) return;
    // Counted before the collision checks, so the total doesn't depend on collision settings or on
    // hitting anything.
    emitted += count;
    if (!collision.enabled || !collision.sendCollisionMessages || !IsActiveAndEnabled()) return;
    if (!(startSpeed > 0.0f) || !(startLifetime > 0.0f)) return;  // also NaN: nothing flies
    const float reach = std::min(startSpeed * startLifetime, MAX_QUERY_DISTANCE);
    const Transform& t = GetTransform();
    RaycastHit hit;
    if (!GetGameObject().OwnerWorld().GetPhysics().Raycast(t.Position(), t.Forward(), hit, reach,
                                                           collision.collidesWith, QueryTriggers::Ignore))
        return;
    // With a speed of 5, a hit 10 metres away arrives 2 seconds from now. The path is fixed here,
    // so later movement of either object doesn't change it.
    flights.push_back({hit.collider, Now() + hit.distance / startSpeed});
    Listen();
}

void ParticleSystem::DeliverArrived(double now) {
    // In birth order. A callback may add flights (a burst) or disable this effect, which drops them all.
    for (size_t i = 0; i < flights.size();) {
        if (flights[i].arrivesAt > now + DUE_EPSILON) {
            ++i;
            continue;
        }
        // Copied and erased before any callback runs, so a flight is delivered once even if the
        // callbacks change the list.
        const Ref<Collider> target = flights[i].target;
        flights.erase(flights.begin() + static_cast<std::ptrdiff_t>(i));
        if (!target) continue;
        GameObject& self = GetGameObject();
        Tell(target->GetGameObject(), self);
        // The first call may have destroyed the target or disabled this effect, so both are
        // checked again.
        if (target && IsActiveAndEnabled()) Tell(self, target->GetGameObject());
    }
}

void ParticleSystem::OnEnable() {
    // Only the emission mark moves; startedAt stays, so a one-shot effect's duration keeps running
    // while it is disabled.
    emittedUntil = std::max(emittedUntil, Now());  // nothing is owed for the time it was off
    if (playOnAwake && !playedOnAwake) {
        playedOnAwake = true;
        Play(false);
    }
    if (IsPlaying() || !flights.empty()) Listen();
}

void ParticleSystem::OnDisable() {
    animateStep.Reset();
    flights.clear();
}
