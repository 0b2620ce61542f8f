#pragma once
// An effect that emits particles. Headless nothing is drawn: it records what it was told (plays, stops,
// bursts), keeps the playing state on the device's game clock, and counts the particles it emits, so tests
// can assert what an effect did.
//
// Emission: while the effect plays, `emission.rateOverTime` (particles per second, read at the cycle's
// normalised time) adds particles with game time, in the world's animation step; whole particles are
// counted into Emitted() as they come due. A burst (Emit) adds its particles at once.
//
// Collision, a simple deterministic model: every particle is born at the effect's position and flies
// straight along its forward at `startSpeed` for `startLifetime`. When the particles of one animation step
// (or one burst) are born, one ray is cast along that path (layers `collision.collidesWith`, triggers
// ignored); if it hits, then when the particles would get there, the hit collider's object hears
// OnParticleCollision(this effect's object) and this effect's object hears OnParticleCollision(the hit
// object), on their active and enabled behaviours. A collider gone by then gets nothing; disabling the
// effect drops the particles in flight. Calls only with `collision.enabled` and
// `collision.sendCollisionMessages`.

#include <vector>

#include "platform/core/subscription.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/curve.h"
#include "platform/engine/physics.h"

struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime{0.0f};  // particles per second over the cycle; none unless set
};

struct ParticleCollisionModule {
    bool enabled = false;
    int collidesWith = ALL_LAYERS;
    bool sendCollisionMessages = false;  // OnParticleCollision calls
};

class ParticleSystem : public Behaviour {
public:
    float duration = 5.0f;  // seconds of game time one cycle lasts
    bool loop = true;
    bool playOnAwake = true;     // plays the first time it is enabled
    float startSpeed = 5.0f;     // metres per second along the effect's forward
    float startLifetime = 5.0f;  // seconds a particle lives
    EmissionModule emission;
    ParticleCollisionModule collision;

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
    void OnDisable() override;

private:
    // Particles born together that will reach the same collider.
    struct Flight {
        Ref<Collider> target;
        double arrivesAt = 0.0;  // game time
    };

    template <typename Fn>
    void ForEach(bool withChildren, Fn&& fn);
    double Now() const;
    // Keeps the animation step while there is something to emit or deliver.
    void Listen();
    void Advance(double deltaTime);
    void EmitOverTime(double now);
    // Counts `count` newborn particles and casts their path.
    void Spawn(int count);
    void DeliverArrived(double now);

    bool playing = false;
    bool playedOnAwake = false;
    double startedAt = 0.0;
    double emittedUntil = 0.0;  // game time up to which emission over time has been counted
    double owed = 0.0;          // the part of a particle emission over time has not yet made whole
    int plays = 0;
    int stops = 0;
    int emitted = 0;
    std::vector<Flight> flights;  // in birth order
    Subscription animateStep;
};
