#pragma once
// Pieces of the weapon pack's steps that several members replace the same way, written once. A member's
// step calls one of these:
//
//   void fire() { PackKit::CycledFire(*this); }
//   Routine setfire() { return PackKit::CycledShot(*this, pumpAnim, pumpSound,
//   PackKit::Cycle::AFTER_EVERY_SHOT); }

#include <string>

#include "combat/weaponpack/pack_member_rules.h"
#include "combat/weaponpack/pack_weapon.h"

struct PackKit {
    // Recoil through the camera's "dorecoil" receiver, the same kick as the template's own step.
    template <typename W>
    static void RecoilThroughCamera(W& w) {
        if (w.cameracontroller) w.cameracontroller->dorecoil(w.recoil);
    }

    // fire() of a weapon whose shot is a sequence (the shot clip, then a pump or a bolt): refused while a
    // clip plays; the kick and the recoil; the member's setfire(); a reload after the last round.
    template <typename W>
    static void CycledFire(W& w) {
        if (!w.S1()) return;
        w.S2();
        w.S3();
        w.StartCoroutine(w.setfire());
        w.S10();
    }

    enum class Cycle { FROM_TWO_ROUNDS, AFTER_EVERY_SHOT };

    // The shot sequence: the flash, the rays, the shot sound and the shot clip at its own speed, one round
    // less; once the shot clip has ended, the cycling clip with its sound and a casing, unless the rule
    // skips it for the rounds there were before the shot.
    template <typename W>
    static Routine CycledShot(W& w, std::string cycleAnim, Ref<AudioClip> cycleSound, Cycle rule) {
        const int before = w.currentammo;
        w.S4();
        w.S5();
        w.S6();
        w.PlayClip(w.fireAnim);
        w.S8();
        co_await Wait(W::ClipLength(*w.myanimation, w.fireAnim));
        if (rule == Cycle::FROM_TWO_ROUNDS && !PackMemberRules::CyclesAfterShot(before)) co_return;
        const float cycling = PlayWithSound(w, cycleAnim, cycleSound);
        w.StartCoroutine(w.ejectshell(w.shellejectdelay));
        co_await Wait(cycling);
    }

    // The sound on myAudioSource and the clip; the clip's length, for the sequence to wait.
    template <typename W>
    static float PlayWithSound(W& w, const std::string& clip, const Ref<AudioClip>& sound) {
        W::PlayOn(w.myAudioSource, sound);
        w.PlayClip(clip);
        return W::ClipLength(*w.myanimation, clip);
    }

    // One round from the reserve into the magazine, the selector told (a reload round by round).
    template <typename W>
    static void LoadOneRound(W& w) {
        w.ammo -= 1;
        w.currentammo += 1;
        if (w.inventory) w.inventory->UpdateCurrentWeaponAmmo(w.ammo);
    }

    // A casing, without a push, for every round the magazine lacks once t has passed (the spent cases of an
    // opened cylinder or breech).
    template <typename W>
    static Routine DropSpentCasings(W& w, float t) {
        co_await Wait(t);
        if (!w.shell || !w.shellPos) co_return;
        for (int i = 0; i < w.clipSize - w.currentammo; ++i)
            w.shell.Instantiate(w.shellPos->Position(), w.shellPos->Rotation());
    }

    // A reload that only starts the member's own sequence, which plays its clips and sounds itself.
    template <typename W>
    static void SequenceReload(W& w) {
        if (w.ReloadAllowed()) w.StartCoroutine(w.setreload());
    }

    // The template's reload without a magazine model to hide.
    template <typename W>
    static void ReloadKeepingTheModel(W& w) {
        if (w.ReloadAllowed()) w.ReloadWith(w.reloadAnim, w.reloadSound);
    }

    // Readying's last step without showing the crosshair: aiming and firing allowed.
    template <typename W>
    static void AllowAimAndFire(W& w) {
        w.canaim = true;
        w.canfire = true;
    }
};
