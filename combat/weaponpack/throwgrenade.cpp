/*
 * Runs a throw in two stages. The handler checks that the arm is idle and a grenade is left, then
 * starts a timed coroutine, the sound and the animation; after the delay the coroutine checks the
 * selector's shared count again, spends one and pushes the copy.
 */
#include "combat/weaponpack/throwgrenade.h"

#include "combat/weaponpack/sound_choice.h"
#include "combat/weaponpack/weaponselector.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rigidbody.h"

void throwgrenade::Awake() {
    if (!myanimation) myanimation = GetComponent<Animation>();
}

void throwgrenade::throwstuff() {
    if (!inventory) inventory = weaponselector::FindOnRig(player, "throwgrenade");
    if (!inventory) return;
    if ((myanimation && myanimation->IsPlaying()) || inventory->grenade < 1) return;
    StartCoroutine(throwprojectile(ejectdelay));
    if (myAudioSource) {
        myAudioSource->clip = throwSound;
        myAudioSource->pitch = SoundChoice::DrawPitch();
        myAudioSource->Play();
    }
    if (myanimation) myanimation->Play(THROW_ANIM);
}

Routine throwgrenade::throwprojectile(float t) {
    co_await Wait(t);
    // Another throw may have spent the last grenade since this one began.
    if (!inventory || inventory->grenade < 1) co_return;
    inventory->grenade -= 1;
    const Transform& arm = GetTransform();
    Ref<GameObject> copy = projectile.Instantiate(arm.Position(), arm.Rotation());
    if (!copy) co_return;
    if (auto* body = copy->GetComponent<Rigidbody>()) {
        // The push is in the grenade's own axes: a throwforce of 200 gives 50 up and 200 forward.
        body->AddRelativeForce(Vector3(0.0f, throwforce * 0.25f, throwforce));
    }
}
