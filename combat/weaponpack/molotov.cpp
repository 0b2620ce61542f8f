/*
 * Runs a thrown weapon as a cycle: F10 reads the trigger and calls fire, which starts the
 * throwprojectile routine over the fire clip, and that routine ends by loading a spare through
 * LoadBottle or leaving the hand empty. The throwing flag spans the routine and keeps a second
 * throw out. canfire is cleared when no bottle is left, and doRetract reads it to choose between
 * the put-away clip and the slide.
 */
#include "combat/weaponpack/molotov.h"

#include "combat/weaponpack/place_pack_weapon.h"

void molotov::PlaceOwn(const PackOwnParts& parts) {
    projectile = parts.Projectile();
    throwforce = parts.Row().throwforce;
    emptyAnim = parts.Clip("emptyAnim");
    idleAnim = parts.Clip("idleAnim");
    handmolotov = DropParts(MAGAZINE_MODEL | MUZZLE | CASING | RAYS);
    lighterparticles = &parts.Part("lighterparticles", false);
    bottleparticles = &parts.Part("bottleparticles", false);
}

void molotov::ClearInFlight() {
    PackWeapon::ClearInFlight();
    // A routine stopped midway does not reach the line that clears this flag, and fire would go on
    // refusing.
    throwing = false;
}

void molotov::O6() {
    Show(bottleparticles, false);
    Show(lighterparticles, false);
    Show(handmolotov, true);
}

void molotov::O8() {
    if (NoBottle()) {
        PlayClip(emptyAnim);
        canfire = false;
        return;
    }
    PlayOn(myAudioSource, readySound);
    PlayClip(readyAnim);
    canfire = true;
    if (AnimationState* idle = (*myanimation)[idleAnim]) idle->speed = idleAnimSpeed;
    // Queued, so the idle clip follows the ready clip instead of cutting it off.
    myanimation->CrossFadeQueued(idleAnim);
}

void molotov::F7() {
    PlainPose(normalposition, Vector3(runXrotation, 0.0f, 0.0f));
}

void molotov::F8() {
    Transform& t = GetTransform();
    t.localRotation = Slerp(t.localRotation.Value(), Euler(wantedrotation), 2.0f * FrameStep());
}

void molotov::F10() {
    if (NoBottle()) {
        canfire = false;
        if (PackInput::Held(Rig(), "Fire1", PackInput::Read::BUTTON_OR_AXIS) && !Sounding(myAudioSource))
            PlayOn(myAudioSource, emptySound);
        return;
    }
    const bool asked = PackInput::Held(Rig(), "Fire1", PackInput::Read::BUTTON) ||
                       (AxisHeld("Fire1") && myanimation->IsPlaying(idleAnim));
    if (asked && !isreloading && canfire) {
        // fire returns early while any clip plays, so the idle clip has to stop first; a ready or
        // reload clip still running holds the throw back.
        myanimation->Stop(idleAnim);
        fire();
    } else if (!myanimation->IsPlaying()) {
        myanimation->CrossFade(idleAnim);
    }
}

void molotov::fire() {
    if (myanimation->IsPlaying() || throwing || isreloading) return;
    if (currentammo < 1) {
        // An empty hand with spare bottles (a pickup into an empty hand, a throw cut short): load first.
        LoadBottle();
        return;
    }
    throwing = true;
    ShotSound(fireAudioSource, fireSound);
    if (AnimationState* clip = (*myanimation)[fireAnim]) clip->speed = fireAnimSpeed;
    PlayClip(fireAnim);
    StartCoroutine(throwprojectile(ClipLength(*myanimation, fireAnim)));
}

Routine molotov::throwprojectile(float t) {
    Show(lighterparticles, true);
    // The three shares add up to 1: a 2 s clip gives 0.6 s of lighter, 0.68 s of rag and 0.72 s
    // after the release.
    co_await Wait(LIGHT_SHARE * t);
    Show(lighterparticles, false);
    Show(bottleparticles, true);
    co_await Wait(RAG_SHARE * t);
    Show(handmolotov, false);
    currentammo -= clipSize;
    if (inventory) inventory->UpdateCurrentWeaponAmmo(ammo);
    const Transform& hand = GetTransform();
    if (projectile) {
        if (Ref<GameObject> bottle = projectile.Instantiate(hand.Position(), hand.Rotation())) {
            // The force acts along the bottle's own axes, which start as the hand's: a throwforce
            // of 200 gives 50 up and 200 forward.
            if (auto* body = bottle->GetComponent<Rigidbody>())
                body->AddRelativeForce(Vector3(0.0f, throwforce * 0.25f, throwforce));
        }
    }
    co_await Wait(FOLLOW_SHARE * t);
    Show(handmolotov, true);
    Show(bottleparticles, false);
    throwing = false;
    if (ammo < 1) {
        PlayClip(emptyAnim);
        canfire = false;
        co_return;
    }
    LoadBottle();
}

void molotov::LoadBottle() {
    if (ammo < 1) return;
    PlayOn(myAudioSource, readySound);
    PlayClip(reloadAnim);
    StartCoroutine(setreload(ClipLength(*myanimation, reloadAnim)));
}

void molotov::doRetract() {
    if (canfire) {
        PlayClip(hideAnim);
    } else {
        retract = true;
    }
}
