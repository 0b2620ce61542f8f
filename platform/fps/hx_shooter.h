#pragma once
// What turns a weapon's shot into projectiles: the fire step places the shot's bullet copies at the fire
// position, each turned by the spread drawn from the shot's seed (the k-th by seed x k), then shows the
// muzzle flash and plays the fire sound. A networked player installs hooks for the seed, the fire pose and
// the shot announcement, so every device fires an announced shot alike; the announcement goes first, then
// pose and seed are read. Without hooks the pose is the spawn point's and the seed counts this shooter's
// shots. The fire rate is kept here; whether there are rounds is the weapon handler's business.

#include <functional>

#include "platform/core/math_types.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/engine/particle_system.h"

class Transform;

class hx_Shooter : public Behaviour {
public:
    ObjectTemplate ProjectileTemplate;    // one copy per projectile: a hit-scan bullet or a projectile
    int ProjectileCount = 1;              // projectiles a shot fires
    float Spread = 0.0f;                  // degrees a projectile may stray from the aim
    float FireRate = 0.1f;                // seconds from one shot to the next
    int AmmoUse = 1;                      // rounds a shot takes
    Ref<Transform> ProjectileSpawnPoint;  // where shots leave from, along its forward axis; none: this object
    Ref<ParticleSystem> MuzzleFlash;
    Ref<AudioClip> SoundFire;
    Ref<AudioClip> SoundFireSilencer;  // used instead while silenced
    Vector2 PitchRange{1.0f, 1.0f};    // the fire sound's pitch is drawn from it, times the time scale
    bool soundOn = true;               // the game's sound setting, taken when the shooter starts
    bool silencerOn = false;           // silenced: the silenced sound and no muzzle flash
    int silencer = 0;                  // the stored value that decided silencerOn
    bool agentsShots = false;          // an enemy agent's gun: its bullets are marked as an agent's

    // Installed by a networked player; while empty the defaults below answer.
    std::function<int()> FireSeedFunction;
    std::function<void()> SendFireEventFunction;
    std::function<Vector3()> FirePositionFunction;
    std::function<Quaternion()> FireRotationFunction;

    virtual int FireSeed();
    virtual void SendFireEvent();
    virtual Vector3 FirePosition() const;
    virtual Quaternion FireRotation() const;
    Transform& SpawnPoint() const;

    // Whether the fire rate lets a shot go now.
    bool IsReady() const;
    // The fire step, without asking IsReady; the next shot may go FireRate seconds later.
    void Fire();
    // Turns `target` as the first projectile of a shot with `seed` is turned.
    void ApplySpread(Transform& target, int seed) const;
    // The seed of the k-th projectile (1-based) of a shot: seed x k, wrapping rather than overflowing.
    static int ProjectileSeed(int seed, int k);

    int ShotCount() const { return shots; }
    float LastFirePitch() const { return lastPitch; }

protected:
    virtual void PlayFireSound();

private:
    double Now() const;

    double nextFireTime = 0.0;  // game time
    int shots = 0;              // fired by this shooter: the seed when no hook gives one
    float lastPitch = 1.0f;
};
