/*
 * Runs the remote bomb's cycle of placing, detonating and reloading. F10 uses bombready to send
 * "Fire1" to placebomb or fire. setbomb creates the bomb and sets bombready when its waits end;
 * setfire detonates it, clears the flag and reloads if the reserve allows.
 */
#include "combat/weaponpack/remoter.h"

#include "combat/weaponpack/place_pack_weapon.h"

void remoter::PlaceOwn(const PackOwnParts& parts) {
    projectile = parts.Projectile();
    projectilePos = &parts.Part("bombposition", true);
    placeAnim = parts.Clip("placeAnim");
    placeSound = parts.Sound("placeSound");
    handbomb = DropParts(MAGAZINE_MODEL | MUZZLE | CASING | RAYS);
}

void remoter::Start() {
    bombready = false;
    PackWeapon::Start();
}

void remoter::O6() {
    Show(handbomb, true);
    bombready = false;
}

void remoter::F7() {
    PlainPose(runposition, Vector3(runXrotation, runYrotation, 0.0f));
}

void remoter::F9() {
    if (ammo <= 0) DryClick();
}

void remoter::F10() {
    if (!PackInput::Held(Rig(), "Fire1", PackInput::Read::BUTTON_OR_AXIS)) return;
    if (bombready) {
        fire();
    } else {
        placebomb();
    }
}

void remoter::placebomb() {
    // A playing clip blocks placing, so holding "Fire1" can't start a second setbomb during the
    // placing clip.
    if (myanimation->IsPlaying() || currentammo <= 0) return;
    StartCoroutine(setbomb(ClipLength(*myanimation, placeAnim)));
    ShotSound(fireAudioSource, placeSound);
    PlayClip(placeAnim);
    currentammo -= 1;
}

Routine remoter::setbomb(float t) {
    // For a clip of 1 s the bomb leaves the hand at 0.5 s and can be detonated from 1 s.
    co_await Wait(t * 0.5f);
    Show(handbomb, false);
    // Cleared first, so a failed creation doesn't leave setfire pointing at the previous bomb.
    bombInstance = nullptr;
    if (projectile && projectilePos) {
        Ref<GameObject> bomb = projectile.Instantiate(projectilePos->Position(), projectilePos->Rotation());
        if (bomb) {
            bombInstance = &bomb->GetTransform();
            Stick(*bomb);
        }
    }
    co_await Wait(t * 0.5f);
    bombready = true;
}

void remoter::Stick(GameObject& bomb) {
    const Camera* main = Camera::Main();
    RaycastHit hit;
    // The ray starts at the weapon but takes the camera's direction.
    if (main == nullptr ||
        !Physics::Raycast(GetTransform().Position(), main->GetTransform().Forward(), hit, RAY_LENGTH, mask))
        return;
    // Without its rigid body the bomb stays where it is stuck instead of being moved by physics.
    if (auto* body = bomb.GetComponent<Rigidbody>()) bomb.OwnerWorld().Destroy(body);
    Transform& placed = bomb.GetTransform();
    placed.SetParent(hit.GetTransform());
    placed.SetPosition(hit.point);
    placed.SetRotation(FromToRotation(Vector3(0.0f, 0.0f, 1.0f), hit.normal));
}

void remoter::fire() {
    if (!myanimation->IsPlaying()) StartCoroutine(setfire());
}

Routine remoter::setfire() {
    if (bombInstance) {
        if (auto* bomb = bombInstance->GetGameObject().GetComponent<remotebomb>()) bomb->detonate();
    }
    ShotSound(fireAudioSource, fireSound);
    PlayClip(fireAnim);
    // Cleared before the wait: "Fire1" during the clip then reaches placebomb, which declines
    // while the clip plays.
    bombready = false;
    co_await Wait(ClipLength(*myanimation, fireAnim));
    if (ammo > 0) reload();
}

void remoter::reload() {
    if (!canreload || isreloading) return;
    Show(handbomb, true);
    StartCoroutine(setreload(ClipLength(*myanimation, readyAnim)));
    PlayOn(myAudioSource, reloadSound);
    PlayClip(readyAnim);
}
