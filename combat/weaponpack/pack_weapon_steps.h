/*
 * Runs a weapon's life in small steps: the O steps make it ready, the F steps do one frame's work
 * and the S steps do one shot, while coroutines time reloads, casings, the muzzle flash and the
 * grenade throw. Calls through self() reach the member class, so a member can put its own version
 * in place of a step. The steps talk through shared fields: ammo is the reserve, currentammo the
 * magazine, and canaim, canfire, canreload, isreloading and retract decide what is allowed. Order
 * matters, since many steps read what an earlier one stored.
 */
#pragma once
// The definitions of the weapon template's steps (declared, and described, in pack_weapon.h).

#include "combat/weaponpack/pack_weapon.h"

// Undoes what a reload or a throw cut short would leave behind: without it the player could stay
// unable to climb or switch weapons. It does not restore canaim, which LockForReload and
// PoseRetracted clear; O9 does that.
template <typename Member>
void PackWeapon<Member>::ClearInFlight() {
    retract = false;
    isreloading = false;
    canreload = true;
    if (inventory) inventory->canswitch = true;
    if (playercontrol) playercontrol->canclimb = true;
    if (muzzle) muzzle->GetGameObject().SetActive(false);
    if (grenadethrower) grenadethrower->GetGameObject().SetActive(false);
}

// Has to come before O7, whose ready sound plays on the first of these sources and would be cut
// off.
template <typename Member>
void PackWeapon<Member>::O1() {
    if (myAudioSource) myAudioSource->Stop();
    if (fireAudioSource) fireAudioSource->Stop();
}

// Looks the hit-scan up once and keeps it; O3 and F2 skip their work while there is none.
template <typename Member>
void PackWeapon<Member>::O2() {
    if (!weaponfirer && rayfirer) weaponfirer = rayfirer->template GetComponent<raycastfire>();
}

template <typename Member>
void PackWeapon<Member>::O3() {
    if (!weaponfirer) return;
    weaponfirer->inaccuracy = inaccuracy;
    weaponfirer->damage = damage;
    weaponfirer->range = range;
    weaponfirer->force = force;
    weaponfirer->projectilecount = projectilecount;
}

template <typename Member>
void PackWeapon<Member>::O4() {
    if (!inventory) {
        inventory = weaponselector::FindOnRig(player, "a pack weapon");
        // Done only when the inventory is first found, so later runs do not overwrite its entry
        // with this weapon's own count.
        if (inventory) inventory->InitCurrentWeaponAmmo(ammo);
    }
    if (!inventory) return;
    // Rounds picked up while this weapon was put away are in its table entry.
    const int entry = inventory->ReserveOf(inventory->WeaponNumberOf(this->GetGameObject()));
    // NO_RESERVE means the table has no count for this weapon, and the reserve it already holds
    // stays.
    if (entry != NO_RESERVE) ammo = entry;
}

// Must run before O8, or it would stop the ready clip that O8 starts.
template <typename Member>
void PackWeapon<Member>::O5() {
    showAIM(false);
    if (myanimation) myanimation->Stop();
}

template <typename Member>
void PackWeapon<Member>::O6() {
    if (clipShell) clipShell->GetGameObject().SetActive(true);
}

template <typename Member>
void PackWeapon<Member>::O7() {
    PlayOn(myAudioSource, readySound);
}

template <typename Member>
void PackWeapon<Member>::O8() {
    PlayClip(readyAnim);
}

template <typename Member>
void PackWeapon<Member>::O9() {
    canaim = true;
    canfire = true;
    showAIM(true);
}

template <typename Member>
void PackWeapon<Member>::F1() {
    // A full magazine or an empty reserve ignores the key, so no reload plays that could add
    // nothing.
    if (PackInput::Held(Rig(), "Reload", PackInput::Read::BUTTON) && currentammo != clipSize && ammo >= 1)
        self().reload();
}

template <typename Member>
void PackWeapon<Member>::F2() {
    frameTime = Time::deltaTime();
    // HoldPose changes the spread with the aim, so it is handed over each frame, unlike the
    // damage, range and force that O3 sets.
    if (weaponfirer) weaponfirer->inaccuracy = inaccuracy;
}

// Closes a share of the remaining gap each frame, fast at first and then slower. At 60 frames a
// second the share is 2/60, so going from 65 to 45 degrees starts with a step of about 0.67. Needs
// the frameTime F2 stores.
template <typename Member>
void PackWeapon<Member>::F3() {
    if (Camera* main = Camera::Main())
        main->fieldOfView = Mathf::Lerp(main->fieldOfView, nextField, 2.0f * frameTime);
    if (weaponcamera)
        weaponcamera->fieldOfView = Mathf::Lerp(weaponcamera->fieldOfView, weaponnextfield, 2.0f * frameTime);
}

template <typename Member>
void PackWeapon<Member>::F4() {
    inventory->currentammo = currentammo;
}

// The step used by the poses of F7 and the turn of F8, so it has to be worked out before both.
template <typename Member>
void PackWeapon<Member>::F5() {
    frameStep = speed * frameTime;
}

template <typename Member>
void PackWeapon<Member>::F6() {
    const float now = Time::timeSinceLevelLoad();
    if (PackInput::Held(Rig(), "ThrowGrenade", PackInput::Read::BUTTON) && self().GrenadeReady() &&
        now > inventory->lastGrenade + GRENADE_INTERVAL) {
        // The time is kept in the inventory, not in the weapon, so switching weapons does not
        // shorten the wait. Stamping it before the throw starts stops a held button from starting
        // another next frame.
        inventory->lastGrenade = now;
        this->StartCoroutine(self().setThrowGrenade());
    }
}

template <typename Member>
bool PackWeapon<Member>::GrenadeReady() {
    return !myanimation->IsPlaying() && inventory->grenade >= 1;
}

// Sets canfire afresh from the pose, so it has to run before F9, which clears it again for a dry
// weapon, and before F10, which reads it.
template <typename Member>
void PackWeapon<Member>::F7() {
    const bool running = playercontrol && playercontrol->running;
    const bool aiming = PackInput::Held(Rig(), "Aim", PackInput::Read::BUTTON_OR_AXIS) && canaim;
    switch (PackRules::ChoosePose(retract, running, aiming)) {
        case PackPose::RETRACTED:
            self().PoseRetracted();
            return;
        case PackPose::RUNNING:
            self().PoseRunning();
            return;
        case PackPose::AIMING:
        case PackPose::NORMAL:
            self().PoseSteady(aiming);
            return;
        case PackPose::COUNT:
            return;
    }
}

template <typename Member>
void PackWeapon<Member>::PoseRetracted() {
    // PoseSteady gives back canfire but not canaim; setThrowGrenade restores that when the throw
    // ends.
    canaim = false;
    canfire = false;
    MoveTo(retractPos, self().RetractStep());
    AimFields(false);
}

template <typename Member>
void PackWeapon<Member>::PoseRunning() {
    canfire = false;
    MoveTo(runposition, frameStep);
    wantedrotation = Vector3(runXrotation, runYrotation, 0.0f);
    AimFields(false);
}

template <typename Member>
void PackWeapon<Member>::PoseSteady(bool aiming) {
    canfire = true;
    wantedrotation = Vector3(0.0f);
    self().HoldPose(aiming);
}

template <typename Member>
void PackWeapon<Member>::HoldPose(bool aiming) {
    inaccuracy = aiming ? spreadAim : spreadNormal;
    MoveTo(aiming ? aimposition : normalposition, frameStep);
    AimFields(aiming);
}

template <typename Member>
void PackWeapon<Member>::F8() {
    Transform& t = this->GetTransform();
    // With speed 1 at 60 frames a second the weapon turns by 3/60, or 5 percent, of the remaining
    // angle per frame.
    t.localRotation = Slerp(t.localRotation.Value(), Euler(wantedrotation), 3.0f * frameStep);
}

template <typename Member>
void PackWeapon<Member>::F9() {
    if (currentammo > 0) return;
    if (ammo > 0) {
        // A reserve arrived (a pickup while dry): the weapon may reload again.
        canreload = true;
        self().reload();
        return;
    }
    self().DryClick();
}

template <typename Member>
void PackWeapon<Member>::DryClick() {
    canfire = false;
    // The Sounding test lets the click finish before it plays again, so a held trigger clicks at
    // intervals instead of restarting the sound each frame.
    if (PackInput::Held(Rig(), "Fire1", PackInput::Read::BUTTON_OR_AXIS) && !Sounding(myAudioSource)) {
        PlayOn(myAudioSource, emptySound);
        canreload = false;
    } else {
        canreload = true;
    }
}

template <typename Member>
void PackWeapon<Member>::F10() {
    if (isreloading || !canfire) {
        showAIM(false);
        return;
    }
    showAIM(self().CrosshairShown());
    if (PackInput::Held(Rig(), "Fire1", PackInput::Read::BUTTON_OR_AXIS)) self().fire();
}

// Any clip still playing holds back the next shot, so the fire clip sets the rate of fire:
// genericShooter's 0.22 s at speed 1.1 gives a shot every 0.2 s.
template <typename Member>
bool PackWeapon<Member>::S1() {
    return !myanimation->IsPlaying();
}

template <typename Member>
void PackWeapon<Member>::S2() {
    Transform& t = this->GetTransform();
    Vector3 kicked = t.localPosition.Value();
    // Only the local z jumps; the pose step moves the weapon back over the next frames.
    kicked.z += Random::Range(Member::KICK_FROM, Member::KICK_TO);
    t.localPosition = kicked;
}

template <typename Member>
void PackWeapon<Member>::S3() {
    if (cameracontroller) cameracontroller->rotationY += recoil * Time::deltaTime() * 20.0f;
}

template <typename Member>
void PackWeapon<Member>::S4() {
    this->StartCoroutine(self().flashthemuzzle());
}

template <typename Member>
void PackWeapon<Member>::S5() {
    weaponfirer->fire();
}

template <typename Member>
void PackWeapon<Member>::S6() {
    ShotSound(fireAudioSource, fireSound);
}

template <typename Member>
void PackWeapon<Member>::ShotSound(const Ref<AudioSource>& source, const Ref<AudioClip>& sound) {
    if (!source) return;
    source->clip = sound;
    source->pitch = SoundChoice::DrawPitch(Member::PITCH_SPAN);
    source->Play();
}

template <typename Member>
void PackWeapon<Member>::S7() {
    ShotClip(fireAnim);
}

template <typename Member>
void PackWeapon<Member>::ShotClip(const std::string& clip) {
    // The speed must be set on every shot's clip by name, as a member may fire with more than one;
    // a clip that is not there has no state and is skipped.
    if (AnimationState* state = (*myanimation)[clip]) state->speed = fireAnimSpeed;
    PlayClip(clip);
}

template <typename Member>
void PackWeapon<Member>::S8() {
    currentammo -= 1;
}

template <typename Member>
void PackWeapon<Member>::S9() {
    this->StartCoroutine(self().ejectshell(shellejectdelay));
}

// Run after S8, this starts the reload on the very shot that empties the magazine.
template <typename Member>
void PackWeapon<Member>::S10() {
    if (currentammo <= 0) self().reload();
}

template <typename Member>
void PackWeapon<Member>::reload() {
    if (!ReloadAllowed()) return;
    const float length = ReloadWith(reloadAnim, reloadSound);
    // The shell in the clip stays hidden for the first half of the reload: 1 s of a 2 s clip.
    this->StartCoroutine(self().deactivateShell(length * 0.5f));
}

// The clip's length drives the whole sequence, so a longer clip also delays the refill and the
// unlocking. A member can pass another sequence to run with its own clip and sound.
template <typename Member>
float PackWeapon<Member>::ReloadWith(const std::string& clip, const Ref<AudioClip>& sound,
                                     Routine (Member::*sequence)(float)) {
    const float length = ClipLength(*myanimation, clip);
    this->StartCoroutine((self().*sequence)(length));
    PlayOn(myAudioSource, sound);
    PlayClip(clip);
    return length;
}

// Returns the rounds left at the start, which Refill later adds to. F10 does not fire while
// isreloading is set, so that count still holds after the wait.
template <typename Member>
int PackWeapon<Member>::LockForReload() {
    if (playercontrol) playercontrol->canclimb = false;
    if (inventory) inventory->canswitch = false;
    canaim = false;
    isreloading = true;
    return currentammo;
}

template <typename Member>
void PackWeapon<Member>::UnlockAfterReload() {
    canaim = true;
    isreloading = false;
    if (inventory) inventory->canswitch = true;
    if (playercontrol) playercontrol->canclimb = true;
}

// What enters the magazine leaves the reserve: with 3 rounds in, 40 spare and 5 taken, the result
// is 8 and 35. The inventory must be told, because O4 reads the reserve back from it.
template <typename Member>
void PackWeapon<Member>::Refill(int start) {
    const int taken = PackRules::ReloadTaken(clipSize, start, ammo);
    currentammo = start + taken;
    ammo -= taken;
    if (inventory) inventory->UpdateCurrentWeaponAmmo(ammo);
}

template <typename Member>
Routine PackWeapon<Member>::setreload(float t) {
    const int start = LockForReload();
    // The two waits add up to t. If REFILL_AT were 0.75, a 2 s reload would fill the magazine at
    // 1.5 s and unlock at 2 s; stopped before the refill, it costs and adds no rounds.
    co_await Wait(t * Member::REFILL_AT);
    self().Refill(start);
    co_await Wait(t * (1.0f - Member::REFILL_AT));
    UnlockAfterReload();
}

template <typename Member>
Routine PackWeapon<Member>::deactivateShell(float t) {
    if (!clipShell) co_return;
    clipShell->GetGameObject().SetActive(false);
    co_await Wait(t);
    if (clipShell) clipShell->GetGameObject().SetActive(true);
}

template <typename Member>
Routine PackWeapon<Member>::flashthemuzzle() {
    return FlashMuzzle(muzzle);
}

// Takes the Ref by value because a coroutine outlives the call, and a reference parameter could
// dangle across the wait. The second null test covers a flash destroyed meanwhile.
template <typename Member>
Routine PackWeapon<Member>::FlashMuzzle(Ref<Transform> flash) {
    if (!flash) co_return;
    flash->localRotation = Euler(Vector3(0.0f, 0.0f, Random::Range(0.0f, 360.0f)));
    flash->GetGameObject().SetActive(true);
    co_await Wait(MUZZLE_SECONDS);
    if (flash) flash->GetGameObject().SetActive(false);
}

template <typename Member>
Routine PackWeapon<Member>::ejectshell(float t) {
    co_await Wait(t);
    ThrowCasing(shellPos);
}

template <typename Member>
void PackWeapon<Member>::ThrowCasing(const Ref<Transform>& at) {
    // A row without a casing, such as PULSER's, ends here.
    if (!shell || !at) return;
    Ref<GameObject> copy = shell.Instantiate(at->Position(), at->Rotation());
    if (!copy) return;
    if (auto* body = copy->template GetComponent<Rigidbody>()) {
        // Force and torque are relative to the casing, so it flies off according to the way the
        // ejection point faces.
        body->AddRelativeForce(Member::SHELL_FORCE);
        body->AddRelativeTorque(Member::SHELL_TORQUE);
    }
}

template <typename Member>
Routine PackWeapon<Member>::setThrowGrenade() {
    // Leaving before retract is set keeps a weapon without an arm from being lowered.
    if (!grenadethrower) co_return;
    retract = true;
    GameObject& arm = grenadethrower->GetGameObject();
    // The arm is switched on before it gets the message, and stays on for its clip's length;
    // without an Animation the wait is zero.
    arm.SetActive(true);
    PackDelivery::ToObjectAndChildren(&arm, PackReceiver::REQUIRED, PackMessages::THROW_STUFF);
    Animation* armAnimation = arm.GetComponent<Animation>();
    co_await Wait(armAnimation != nullptr ? ClipLength(*armAnimation, throwgrenade::THROW_ANIM) : 0.0f);
    canaim = true;
    retract = false;
    if (grenadethrower) grenadethrower->GetGameObject().SetActive(false);
}
