#pragma once
// The weapons a player holds, in order, and which one is drawn: index k (1-based) is the k-th weapon, 0 none.
// It listens to the player's activities while enabled: SetWeapon(k) draws weapon k (0, or -1, puts the weapon
// away; an index it does not hold is refused and logged), and while Attack is active the firing update tries
// the player's Fire attempt each frame, which this handler answers by firing the drawn weapon's shooter when
// its fire rate allows. It also provides the player's current-weapon values. A remote player's copy fires
// what the owner announced, so this class counts no rounds; the first-person handler does.

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/fps/hx_fp_weapon.h"
#include "platform/fps/hx_player_bindings.h"

class hx_Shooter;

class hx_WeaponHandler : public Behaviour {
public:
    // Weapon k at k - 1. Left empty, it is filled with the weapons below the handler, in hierarchy order.
    std::vector<Ref<hx_FPWeapon>> Weapons;
    int StartWeapon = 0;  // drawn when the handler starts; 0: none
    // Whether the firing update tries the Fire attempt while Attack is active. A copy that replays its
    // owner's announced shots turns it off, or each shot would leave twice: once replayed, once from the
    // replayed Attack.
    bool FireWhileAttacking = true;

    int CurrentWeaponIndex() const { return current; }
    int WeaponCount() const { return static_cast<int>(Weapons.size()); }
    // The weapon at 1-based `index`; null for 0 or an index it does not hold.
    hx_FPWeapon* GetWeapon(int index) const;
    hx_FPWeapon* CurrentWeapon() const { return GetWeapon(current); }
    hx_Shooter* CurrentShooter() const;
    // The index of the weapon on whose object the shooter sits; 0 when it is none of this handler's.
    int GetWeaponIndex(const hx_Shooter& shooter) const;
    bool IsValidIndex(int index) const { return index >= -1 && index <= WeaponCount(); }

    // Gathers the weapons again (when they were found, not set) and shows only the drawn one: for weapons
    // added to the player after it woke.
    void RefreshWeapons();
    hx_PlayerEventHandler* Player() const { return player; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

protected:
    // Each frame while Attack is active: the player's Fire attempt.
    virtual void UpdateFiring();
    // Each frame after the firing update: a started SetWeapon is carried out, then the activity stops.
    virtual void UpdateWeaponChange();
    // The Fire attempt: the drawn weapon's shooter fires when CanFire allows; OnFired follows.
    virtual bool OnAttempt_Fire();
    virtual bool CanFire(hx_FPWeapon& weapon, hx_Shooter& shooter);
    virtual void OnFired(hx_FPWeapon& /*weapon*/, hx_Shooter& /*shooter*/) {}
    // The drawn weapon changed (also to none).
    virtual void OnWeaponChanged() {}
    // Attaches this handler's bindings to the player while it is enabled; a subclass registers the table
    // of Bindings with its own entries added.
    virtual void RegisterWithPlayer() { player->Register(Bindings(this)); }
    template <typename T>
    hx_PlayerBindings<T> Bindings(T* self) {
        hx_PlayerBindings<T> table(self);
        table.CanStart(hx_ActivityId::SET_WEAPON, &hx_WeaponHandler::CanStart_SetWeapon)
            .Attempt(&hx_PlayerEventHandler::Fire, &hx_WeaponHandler::OnAttempt_Fire)
            .template Value<int>(&hx_PlayerEventHandler::CurrentWeaponIndex, [this] { return current; })
            .template Value<int>(&hx_PlayerEventHandler::CurrentWeaponType, [this] { return CurrentType(); })
            .template Value<int>(
                &hx_PlayerEventHandler::CurrentWeaponAmmoCount,
                [this] { return CurrentWeapon() != nullptr ? CurrentWeapon()->AmmoCount() : 0; })
            .template Value<int>(&hx_PlayerEventHandler::CurrentWeaponClipCount, [this] {
                return CurrentWeapon() != nullptr ? CurrentWeapon()->ClipCount() : 0;
            });
        return table;
    }

    bool CanStart_SetWeapon(int index);

private:
    void ShowOnly(int index);
    int CurrentType() const;

    hx_PlayerEventHandler* player = nullptr;  // above this handler; outlives it
    bool weaponsFound = false;                // Weapons was filled from the hierarchy
    int current = 0;
};
