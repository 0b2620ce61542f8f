#include "combat/weaponpack/flamethrower.h"

#include <algorithm>
#include <cmath>

#include "combat/weaponpack/place_pack_weapon.h"

namespace {

int Rounded(float units) {
    return static_cast<int>(std::lround(units));
}

}  // namespace

void flamethrower::PlaceOwn(const PackOwnParts& parts) {
    fuelReserve = static_cast<float>(parts.Row().values.ammo);
    fuel = static_cast<float>(parts.Row().values.currentammo);
    flames = &parts.Part("flames", true);
    flames->GetGameObject().AddComponent<ParticleSystem>();
    flames->GetGameObject().AddComponent<flamedamage>();
    flamelight = &parts.Part("flamelight", false);
    DropParts(MAGAZINE_MODEL | MUZZLE | CASING | RAYS);
}

void flamethrower::Start() {
    curve = PackEffects::EmissionCurve();
    Show(flamelight, false);
    PackWeapon::Start();
    clipSize = CAPACITY;
}

void flamethrower::O4() {
    // The selector's table keeps whole units.
    ammo = static_cast<int>(fuelReserve);
    const int before = ammo;
    PackWeapon::O4();
    if (ammo != before) fuelReserve = static_cast<float>(ammo);
}

void flamethrower::O5() {
    myanimation->Stop();
}

void flamethrower::O9() {
    canaim = true;
    canfire = true;
}

void flamethrower::F1() {
    if (PackInput::Held(Rig(), "Reload", PackInput::Read::BUTTON) && fuel != static_cast<float>(clipSize) &&
        Rounded(fuelReserve) >= 1)
        reload();
}

void flamethrower::F4() {
    inventory->currentammo = Rounded(fuel);
}

bool flamethrower::GrenadeReady() {
    const AnimationState* clip = (*myanimation)[fireAnim];
    return clip == nullptr || clip->speed == 0.0f;
}

void flamethrower::F9() {
    if (fuel > 0.0f) return;
    if (fuelReserve > 0.0f) {
        reload();
        return;
    }
    canfire = false;
    canreload = false;
    if (PackInput::Held(Rig(), "Fire1", PackInput::Read::BUTTON_OR_AXIS)) {
        if (!Sounding(myAudioSource)) PlayOn(myAudioSource, emptySound);
    } else {
        canreload = true;
    }
}

void flamethrower::F10() {
    Flame(PackInput::Held(Rig(), "Fire1", PackInput::Read::BUTTON_OR_AXIS) && canfire && !isreloading &&
          !myanimation->IsPlaying(readyAnim) && !myanimation->IsPlaying(hideAnim));
}

void flamethrower::Flame(bool on) {
    Show(flamelight, on);
    PackEffects::SetRate(flames, curve, on ? PackEffects::FLAME_RATE : 0.0f);
    AnimationState* clip = (*myanimation)[fireAnim];
    if (on) {
        fuel -= BURN_RATE * FrameTime();
        if (!Sounding(fireAudioSource)) {
            PlayOn(fireAudioSource, fireSound);
            fireAudioSource->loop = true;
        }
        if (clip != nullptr) clip->speed = fireAnimSpeed;
        if (!myanimation->IsPlaying(fireAnim)) PlayClip(fireAnim);
        return;
    }
    if (fireAudioSource) fireAudioSource->Stop();
    if (clip != nullptr) clip->speed = 0.0f;
}

void flamethrower::reload() {
    if (!canreload || isreloading) return;
    StartCoroutine(setreload(ClipLength(*myanimation, reloadAnim)));
    PlayOn(myAudioSource, reloadSound);
    PlayClip(reloadAnim);
}

void flamethrower::Refill(int) {
    const float taken = std::clamp(static_cast<float>(clipSize) - fuel, 0.0f, fuelReserve);
    fuel += taken;
    fuelReserve -= taken;
    ammo = Rounded(fuelReserve);
    if (inventory) inventory->UpdateCurrentWeaponAmmo(ammo);
}

void flamethrower::pickAmmo(int inventoryAmmo) {
    ammo = inventoryAmmo;
    fuelReserve = static_cast<float>(inventoryAmmo);
}
