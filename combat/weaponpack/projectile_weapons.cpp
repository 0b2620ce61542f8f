/*
 * Adds what sets the pulser, crossbow and bow apart from their launcher templates, mostly the
 * bow's draw. F7 settles isaiming, F8 starts doaim when it differs from lastaiming, and F10 fires
 * if canfire is set and then stores lastaiming. F8 must therefore run before F10, or the change of
 * pose is lost.
 */
#include "combat/weaponpack/projectile_weapons.h"

void pulser::PlaceOwn(const PackOwnParts& parts) {
    PackLauncher::PlaceOwn(parts);
    DropParts(MAGAZINE_MODEL | CASING);
}

void crossbow::PlaceOwn(const PackOwnParts& parts) {
    PackLoadedLauncher::PlaceOwn(parts);
    DropParts(MUZZLE);
}

void bow::PlaceOwn(const PackOwnParts& parts) {
    PackLoadedLauncher::PlaceOwn(parts);
    DropParts(MUZZLE);
    aimAnim = parts.Clip("aimAnim");
    unaimAnim = parts.Clip("unaimAnim");
    aimSound = parts.Sound("aimSound");
}

void bow::Start() {
    // Equal values keep the first F8 from taking the starting pose for a change.
    lastaiming = isaiming;
    PackLoadedLauncher::Start();
}

void bow::O9() {
    canaim = true;
    canfire = false;
}

void bow::F7() {
    // The template's pose with the draw kept: only doaim sets canfire.
    const bool drawn = canfire;
    const bool running = playercontrol && playercontrol->running;
    const bool aiming = PackInput::Held(Rig(), "Aim", PackInput::Read::BUTTON_OR_AXIS) && canaim;
    isaiming = PackRules::ChoosePose(retract, running, aiming) == PackPose::AIMING;
    PackLoadedLauncher::F7();
    canfire = drawn;
}

void bow::F8() {
    PackLoadedLauncher::F8();
    if (isaiming != lastaiming && canaim) {
        // The old routine must stop first, or its late write to canfire would overrule the new
        // draw.
        StopCoroutine(drawing);
        drawing = StartCoroutine(doaim());
    }
}

void bow::F10() {
    showAIM(false);
    if (!isreloading && canfire && PackInput::Held(Rig(), "Fire1", PackInput::Read::BUTTON_OR_AXIS)) fire();
    lastaiming = isaiming;
}

void bow::fire() {
    if (!S1()) return;
    S5();
    S2();
    S3();
    S6();
    S7();
    S8();
    S10();
}

void bow::reload() {
    PackLoadedLauncher::reload();
    // Tested after the template's reload, so a refused reload keeps the bow drawn.
    if (isreloading) canfire = false;
}

Routine bow::doaim() {
    // Copied before the wait, so the end applies the direction this run began with.
    const bool draw = isaiming;
    if (isreloading || myanimation->IsPlaying(fireAnim)) {
        if (!draw) canfire = false;
        co_return;
    }
    const std::string& clip = draw ? aimAnim : unaimAnim;
    PlayClip(clip);
    PlayOn(myAudioSource, aimSound);
    co_await Wait(ClipLength(*myanimation, clip));
    canfire = draw;
}
