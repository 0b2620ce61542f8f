#pragma once
// The pack's flamethrower: the template's readying, poses (without spread), fields of view and grenade arm,
// burning fuel instead of rounds. While "Fire1" is held and it may fire, the tank loses BURN_RATE units a
// second, its flame effects emit at the emission curve times PackEffects::FLAME_RATE, its light and looped
// sound run and the fire clip plays; otherwise the clip holds still. An empty tank reloads by itself when
// the reserve holds fuel, else "Fire1" clicks dry. No grenade leaves while it flames. It never touches the
// crosshair. The tank and the reserve are float units; the selector sees them rounded.

#include "combat/weaponpack/pack_effects.h"
#include "combat/weaponpack/pack_weapon.h"
#include "combat/weaponpack/place_pack_weapon.h"

class flamethrower : public PackWeapon<flamethrower> {
public:
    static constexpr bool HIT_SCAN = false;
    static constexpr float BURN_RATE = 5.0f;  // fuel units a second
    static constexpr int CAPACITY = 40;       // the tank's size

    float fuel = 40.0f;          // in the tank
    float fuelReserve = 200.0f;  // outside it; the row's reserve
    Ref<Transform> flames;       // its effects carry flamedamage
    Ref<Transform> flamelight;
    AnimationCurve curve;

    // The flame effect and the light under the weapon; the row's reserve as the fuel reserve.
    void PlaceOwn(const PackOwnParts& parts);
    void Start() override;
    void O4();
    void O5();
    void O6() { Show(flamelight, false); }
    void O9();
    void F1();
    void F4();
    bool GrenadeReady();
    void F9();
    void F10();
    void reload();
    void Refill(int start);
    void pickAmmo(int inventoryAmmo);

private:
    void Flame(bool on);
};
