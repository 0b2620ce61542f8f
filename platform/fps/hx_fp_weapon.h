#pragma once
// One weapon the first-person player can hold: what kind it is (for the arms' animations and the automatic
// reload), the inventory item it stands for, its name, the sound of drawing it and its rounds. It sits on
// the weapon's object beside the weapon's shooter; the weapon handler lists weapons in order.

#include <iterator>
#include <optional>
#include <string>

#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/fps/hx_weapon_ammo.h"

class hx_ItemType;

// How the arms hold and use the weapon.
enum class hx_WeaponAnimationType { Custom = 0, Firearm = 1, Melee = 2, Thrown = 3, Count };
constexpr const char* HX_WEAPON_ANIMATION_TYPE_NAMES[] = {"Custom", "Firearm", "Melee", "Thrown"};
static_assert(std::size(HX_WEAPON_ANIMATION_TYPE_NAMES) ==
              static_cast<size_t>(hx_WeaponAnimationType::Count));

class hx_FPWeapon : public Behaviour {
public:
    hx_WeaponAnimationType AnimationType = hx_WeaponAnimationType::Firearm;
    Ref<hx_ItemType> ItemType;  // the inventory item that stands for this weapon
    std::string DisplayName;    // shown to the player; the object's name when empty
    Ref<AudioClip> WieldSound;  // played on the object's audio source when the weapon is drawn
    bool soundOn = true;        // the game's sound setting, taken when the weapon is created
    hx_WeaponAmmo Ammunition;

    const std::string& Name() const;
    int AmmoCount() const { return Ammunition.Ammo; }
    int ClipCount() const { return Ammunition.Clips; }
    bool IsMelee() const { return AnimationType == hx_WeaponAnimationType::Melee; }

    // The weapon was drawn: the wield sound, when sound is on and the object has an audio source.
    void Wield();
    // Back to the rounds it was made with: a respawned player carries its weapons as it first held them. A
    // weapon that never woke (never drawn) still holds its editor rounds and is left alone.
    void Refill() {
        if (m_StartingAmmunition) Ammunition = *m_StartingAmmunition;
    }

    void Awake() override { m_StartingAmmunition = Ammunition; }

private:
    std::optional<hx_WeaponAmmo> m_StartingAmmunition;
};
