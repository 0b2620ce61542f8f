/*
 * Checks the input, plays the swing, sweeps a sphere and hands what it met to Hit, returning false
 * at the first step that rules a hit out.
 */
#include "platform/fps/hx_fp_weapon_melee_attack.h"

#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

bool hx_FPWeaponMeleeAttack::Strike(const Vector3& origin, const Vector3& direction) {
    Vector3 unit;
    if (!CheckCast("hx_FPWeaponMeleeAttack", origin, direction, Range, unit)) return false;
    if (soundOn && SwingSound) {
        if (AudioSource* audio = GetComponent<AudioSource>()) audio->PlayOneShot(SwingSound);
    }
    RaycastHit hit;
    // The sweep reports a single hit, so one blow strikes at most one collider however many are in
    // reach.
    if (!Physics::SphereCast(origin, Radius, unit, hit, Range, Mask, QueryTriggers::Ignore)) return false;
    if (!hit.collider) return false;
    // The wielder's own body is not a target.
    if (Source && hit.collider->GetTransform().IsChildOf(*Source)) return false;
    Hit(*hit.collider, hit.point, hit.normal, unit);
    return true;
}
