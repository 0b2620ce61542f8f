#pragma once
// The pack's remote bomb: the first "Fire1" places a bomb half-way through the placing clip, stuck (parented,
// facing out along the normal) to the surface a short masked ray along the camera meets, or loose under
// physics when the ray meets nothing; the next "Fire1" orders it to explode and, after the detonation clip,
// the weapon reloads a bomb when its reserve holds one. One round is one bomb. The weapon has no aiming
// pose, no crosshair and no hit-scan; its ready clip is also its reload clip. The bomb in the hand is the
// placed weapon's magazine-model part.

#include "combat/weaponpack/pack_projectiles.h"
#include "combat/weaponpack/pack_weapon.h"
#include "combat/weaponpack/place_pack_weapon.h"

class remoter : public PackWeapon<remoter> {
public:
    static constexpr bool HIT_SCAN = false;
    static constexpr float RAY_LENGTH = 2.0f;
    static constexpr const char* PLACE_ANIM = "placeAnim";

    Ref<AudioClip> placeSound;  // the row's "placeSound"
    std::string placeAnim = PLACE_ANIM;
    int mask = DEFAULT_RAYCAST_LAYERS;  // what the placing ray can hit
    ObjectTemplate projectile;          // the bomb, carrying remotebomb
    Ref<Transform> projectilePos;       // where the bomb is created
    Ref<Transform> handbomb;
    Ref<Transform> bombInstance;  // the last bomb placed
    bool bombready = false;       // a placed bomb waits: the next "Fire1" detonates

    void PlaceOwn(const PackOwnParts& parts);
    void Start() override;
    void O6();
    void O9() {}
    bool GrenadeReady() { return inventory->grenade >= 1; }
    void F7();
    void F9();
    void F10();
    void fire();
    void placebomb();
    void reload();
    Routine setbomb(float t);
    Routine setfire();

private:
    // Sticks the bomb to the surface the placing ray meets, if it meets one.
    void Stick(GameObject& bomb);
};
