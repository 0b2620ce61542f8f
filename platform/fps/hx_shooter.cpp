/*
 * Turns one call of Fire into projectiles, a melee strike, a muzzle flash and a sound. Functions
 * set from outside can replace the position, rotation and seed of a shot; otherwise the spawn
 * point and the shot counter supply them. Fire doesn't ask IsReady itself, so a caller that wants
 * the fire rate kept must ask first.
 */
#include "platform/fps/hx_shooter.h"

#include <cstdint>

#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_bullet.h"
#include "platform/fps/hx_fp_weapon_melee_attack.h"
#include "platform/fps/hx_hierarchy.h"
#include "platform/fps/hx_spread.h"

double hx_Shooter::Now() const {
    return GetGameObject().OwnerWorld().Clock().time;
}

Transform& hx_Shooter::SpawnPoint() const {
    return ProjectileSpawnPoint ? *ProjectileSpawnPoint : GetTransform();
}

int hx_Shooter::FireSeed() {
    return FireSeedFunction ? FireSeedFunction() : shots;
}

void hx_Shooter::SendFireEvent() {
    if (SendFireEventFunction) SendFireEventFunction();
}

Vector3 hx_Shooter::FirePosition() const {
    return FirePositionFunction ? FirePositionFunction() : SpawnPoint().Position();
}

Quaternion hx_Shooter::FireRotation() const {
    return FireRotationFunction ? FireRotationFunction() : SpawnPoint().Rotation();
}

bool hx_Shooter::IsReady() const {
    return Now() >= nextFireTime;
}

int hx_Shooter::ProjectileSeed(int seed, int k) {
    // Multiplied unsigned because signed overflow is undefined; a large product wraps around
    // instead.
    return static_cast<int>(static_cast<uint32_t>(seed) * static_cast<uint32_t>(k));
}

void hx_Shooter::ApplySpread(Transform& target, int seed) const {
    // The factor 1 gives the target the seed of the shot's first projectile.
    hx_Spread::Apply(target, ProjectileSeed(seed, 1), Spread);
}

void hx_Shooter::Fire() {
    ++shots;
    // FireRate is the time between shots, not shots per second: with 0.1, a shot at 2.0 makes
    // IsReady false until 2.1.
    nextFireTime = Now() + FireRate;
    // The announcement first: on the owner's device it counts the shot that the seed then reads.
    SendFireEvent();
    const Vector3 position = FirePosition();
    const Quaternion rotation = FireRotation();
    const int seed = FireSeed();
    Ref<Transform> source(&hx_Hierarchy::Root(GetTransform()));
    // Counts from 1, since a factor of 0 would cancel the seed. With seed 7, three projectiles get
    // 7, 14 and 21.
    for (int k = 1; ProjectileTemplate && k <= ProjectileCount; ++k) {
        const Quaternion aim = hx_Spread::Apply(rotation, ProjectileSeed(seed, k), Spread);
        Ref<GameObject> copy = ProjectileTemplate.Instantiate(position, aim);
        if (!copy) continue;
        for (hx_Bullet* bullet : copy->GetComponentsInChildren<hx_Bullet>(true)) {
            bullet->Source = source;
            if (agentsShots) bullet->isAgentsBullet = true;
        }
    }
    if (hx_FPWeaponMeleeAttack* melee = GetComponent<hx_FPWeaponMeleeAttack>()) {
        melee->Source = source;
        // Strikes along the forward axis turned by the first projectile's spread, so both take the
        // same seed.
        melee->Strike(position,
                      hx_Spread::Apply(rotation, ProjectileSeed(seed, 1), Spread) * Vector3(0, 0, 1));
    }
    if (MuzzleFlash && !silencerOn) MuzzleFlash->Play();
    PlayFireSound();
}

void hx_Shooter::PlayFireSound() {
    const Ref<AudioClip>& clip = silencerOn ? SoundFireSilencer : SoundFire;
    // Worked out before the early return, so lastPitch is renewed by a silent shot too. The time
    // scale lowers the sound in slow motion: a pitch of 1 at scale 0.5 plays at 0.5.
    lastPitch = Random::Range(PitchRange.x, PitchRange.y) * Time::timeScale();
    if (!soundOn || !clip) return;
    if (AudioSource* audio = GetComponent<AudioSource>()) {
        audio->pitch = lastPitch;
        audio->PlayOneShot(clip);
    }
}
