#pragma once
// The network player as the match's teams, records and master see it, and the registry of the players in
// the match. The network players themselves (the local player and the remote puppets) derive from this and
// answer from their framework parts; until they exist, tests derive small players of their own.
//
// A player registers when it wakes and leaves the registry when it is destroyed; a level load clears the
// registry, since the players of the old level go with it.

#include <string>
#include <vector>

#include "platform/core/math_types.h"
#include "platform/core/value.h"
#include "platform/engine/behaviour.h"

class hx_MPPlayerStats;

// What a player's inventory holds, in the order the framework lists it.
struct hx_MPInventoryContents {
    struct Entry {
        std::string name;
        int count = 0;
    };
    std::vector<Entry> items;          // item type name, count held
    std::vector<Entry> unitBanks;      // bank item type name (a loaded weapon), units loaded
    std::vector<Entry> internalBanks;  // unit type name (loose ammunition), count
};

class hx_MPPlayerSeam : public Behaviour {
public:
    int TeamNumber = 0;          // index in the team manager's list; 0 is "NoTeam"
    std::string PlayerTypeName;  // asset name of the player's type
    int ShotCount = 0;           // the shot counter that seeds the spread; equal on every peer
    Vector3 LastMasterPosition{0.0f};
    Quaternion LastMasterRotation = IdentityRotation();

    void Awake() override;
    void OnDestroy() override;

    // The registry: live players in the order they registered.
    static std::vector<hx_MPPlayerSeam*> Players();
    // The registered player whose id is `id`, or null.
    static hx_MPPlayerSeam* Get(int id);
    // Drops players that are gone from the registry.
    static void RefreshPlayers();
    static void ClearRegistry();
    // The room nickname of `actor`: "Player" reads as "Player <actor>", so equal default names stay apart;
    // "Unknown" when the actor is not in the room.
    static std::string GetName(int actor);

    // The actor number of the player's owner: its view's owner, 0 without a view.
    virtual int ID() const;
    // The stats registry on the player's object or below it, null when it has none.
    hx_MPPlayerStats* Stats() const;

    // Health of the player's damage handler; a player without one reads 0 and ignores writes.
    virtual bool HasDamageHandler() const { return false; }
    virtual float Health() const { return 0.0f; }
    virtual float MaxHealth() const { return 0.0f; }
    virtual void SetHealth(float /*health*/) {}

    // Placement; the remote puppet eases towards what it is given, the local player is put there.
    virtual void SetPosition(const Vector3& position);
    virtual void SetRotation(const Quaternion& rotation);
    Vector3 Position() const;
    Quaternion Rotation() const;

    // Inventory: false when the player has none.
    virtual bool ReadInventory(hx_MPInventoryContents& /*contents*/) const { return false; }
    // Makes the inventory hold `amount` of the named item type; false when it could not.
    virtual bool GiveItem(const std::string& /*itemTypeName*/, int /*amount*/) { return false; }
    virtual void ResetInventory() {}
    // The local player shows its outfit materials again after its items changed; others do nothing.
    virtual void RefreshMaterials() {}

    // Weapons: a player without a weapon handler reads weapon 0.
    virtual bool HasWeaponHandler() const { return false; }
    virtual int CurrentWeapon() const { return 0; }
    virtual bool WeaponHandlerEnabled() const { return false; }
    virtual void SetWeaponHandlerEnabled(bool /*on*/) {}
    // Tries the player's set-weapon activity, when it has an event handler.
    virtual void TrySetWeapon(int /*weapon*/) {}
    virtual void StopDead() {}
};
