#pragma once
// The network player: one on every player object of a match, the local player (hx_MPLocalPlayer) on the
// device's own object and a remote puppet on every other. It keeps the registries of the match's players
// (by the root of the player object, and by actor number), finds the framework parts of its object, and
// receives the master's respawn, kill and item-drop calls for its player through the player's view.
//
// A player registers when it wakes; a destroyed player stays in the registries until RefreshPlayers, and
// every reader skips it. A level load clears the registries, since the players of the old level go with it.
//   if (hx_MPNetworkPlayer* player = hx_MPNetworkPlayer::Get(actor)) player->SetPosition(spawn, facing);

#include <cstdint>
#include <string>
#include <vector>

#include "match/hx_mp_player_calls.h"
#include "platform/core/math_types.h"
#include "platform/core/value.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/message_table.h"
#include "platform/fps/hx_hierarchy.h"

class Collider;
class CharacterController;
class hx_DamageHandler;
class hx_FPController;
class hx_MPPlayerStats;
class hx_MPTeam;
class hx_PlayerEventHandler;
class hx_Respawner;
class hx_Shooter;
class hx_WeaponHandler;
class PlayerSetInventory;
class RoomStream;
class Transform;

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

class hx_MPNetworkPlayer : public WithMessages<hx_MPNetworkPlayer, Behaviour> {
public:
    int TeamNumber = 0;          // index in the team manager's list; 0 is "NoTeam"
    std::string PlayerTypeName;  // asset name of the player's type
    int Shots = 0;               // the shot counter that seeds the spread; equal on every peer
    bool DontDestroyOnLoad = true;
    Vector3 LastMasterPosition{0.0f};
    Quaternion LastMasterRotation = IdentityRotation();

    void Awake() override;
    void OnDestroy() override;

    // The registry: live players in the order they registered.
    static std::vector<hx_MPNetworkPlayer*> Players();
    // The player whose object has `root` as its root transform, or null.
    static hx_MPNetworkPlayer* Get(const Transform& root);
    // The registered player whose id is `id`, or null.
    static hx_MPNetworkPlayer* Get(int id);
    // The actor numbers of the players found by id so far.
    static std::vector<int> IDs();
    // Destroys players that have no owner, drops players that are gone, indexes the rest by id and
    // refreshes their components.
    static void RefreshPlayers();
    static void ClearRegistry();
    // The room nickname of `actor`: "Player" reads as "Player <actor>", so equal default names stay apart;
    // "Unknown" when the actor is not in the room.
    static std::string GetName(int actor);
    // The master starts a match: every player respawned at a random spawn point of its team, then every
    // weapon-set activity stopped and the unfreeze sent to all. Both do nothing on the other peers.
    static void TransmitRespawnAll();
    static void TransmitUnFreezeAll();

    // The actor number of the player's owner: its view's owner, 0 without a view.
    virtual int ID() const;
    // The owner's published "Ping" in ms; 0 when the view, its owner or the property is missing.
    int Ping() const;
    // The team at TeamNumber; null without a team manager or when the number is out of range.
    hx_MPTeam* Team() const;

    // The framework parts of the player object, looked up below its root (the collider below this
    // component's own object) and kept once found; null while missing.
    hx_PlayerEventHandler* Player() const;
    hx_FPController* Controller() const;
    // The stats sit above the player: this lookup is defined with them, in hx_mp_player_stats.cpp.
    hx_MPPlayerStats* Stats() const;
    hx_WeaponHandler* WeaponHandler() const;
    ::Collider* Collider() const;
    hx_DamageHandler* DamageHandler() const;
    hx_Respawner* Respawner() const;
    PlayerSetInventory* PlayerInventory() const;

    // Whether the player's collider is within `distance` of `other` (never closer than the player's radius
    // plus the controller's skin width), or `other` holds its centre, head or feet.
    bool IsCloseTo(const ::Collider& other, float distance) const;

    // The respawner spawns at the spawn points of the player's team.
    virtual void RefreshComponents();

    // Placement; the remote puppet eases towards what it is given, the local player is put there.
    void SetPosition(const Vector3& position, const Quaternion& rotation);
    virtual void SetPosition(const Vector3& position);
    virtual void SetRotation(const Quaternion& rotation);
    Vector3 Position() const;
    Quaternion Rotation() const;

    // The weapon and outfit items of the player stream: the local player writes them, a puppet reads them.
    virtual void ForceSyncWeapon(RoomStream& stream) = 0;
    virtual void SyncUniform(RoomStream& stream) = 0;
    // Hooks the player's weapon shooters up to the shot counter.
    virtual void InitShooters() = 0;

    // Health of the player's damage handler; a player without one reads 0 and ignores writes.
    virtual bool HasDamageHandler() const;
    virtual float Health() const;
    virtual float MaxHealth() const;
    virtual void SetHealth(float health);

    // What the player's inventory (the first below its root) holds; false when the player has none.
    virtual bool ReadInventory(hx_MPInventoryContents& contents) const;
    // Makes the inventory hold `amount` of the named item type, through the scene's item list; false when
    // it could not.
    virtual bool GiveItem(const std::string& itemTypeName, int amount);
    virtual void ResetInventory() {}
    // The local player shows its outfit materials again after its items changed; others do nothing.
    virtual void RefreshMaterials() {}
    // Places a dropped item on this device; without an item dropper nothing is dropped.
    virtual void ClientDropItem(const std::string& /*itemTypeName*/, const Vector3& /*position*/,
                                float /*yaw*/, int /*itemID*/, int /*unitAmount*/) {}

    // Weapons: a player without a weapon handler reads weapon 0.
    virtual bool HasWeaponHandler() const;
    virtual int CurrentWeapon() const;
    virtual bool WeaponHandlerEnabled() const;
    virtual void SetWeaponHandlerEnabled(bool on);
    // Tries the player's set-weapon activity, when it has an event handler.
    virtual void TrySetWeapon(int weapon);
    // Stops the weapon-set activity, when it has an event handler.
    virtual void StopSetWeapon();
    virtual void StopDead();

    // The remote calls on the player's view. The shot is counted on every peer; a puppet also queues it.
    virtual void FireWeapon(int weaponIndex, Vector3 position, Quaternion rotation, const MessageInfo& info);
    virtual void ReceivePlayerKill(const MessageInfo& info);
    virtual void ReceivePlayerRespawn(Vector3 position, Quaternion rotation, const MessageInfo& info);
    void ReceiveDropItem(const std::string& itemTypeName, Vector3 targetPosition, float targetYaw,
                         int playerID, int itemID, int unitAmount, const MessageInfo& info);

    static MessageHandlers Handlers();

private:
    template <typename T>
    T* Find(Ref<T>& cache, bool fromRoot = true) const {
        if (T* kept = cache.Get(); kept != nullptr && !kept->IsDestroying()) return kept;
        const GameObject& from =
            fromRoot ? hx_Hierarchy::Root(GetTransform()).GetGameObject() : GetGameObject();
        cache = Ref<T>(from.GetComponentInChildren<T>(true));
        return cache.Get();
    }

    mutable Ref<hx_PlayerEventHandler> m_Player;
    mutable Ref<hx_FPController> m_Controller;
    mutable Ref<hx_MPPlayerStats> m_Stats;
    mutable Ref<hx_WeaponHandler> m_WeaponHandler;
    mutable Ref<::Collider> m_Collider;
    mutable Ref<hx_DamageHandler> m_DamageHandler;
    mutable Ref<hx_Respawner> m_Respawner;
    mutable Ref<PlayerSetInventory> m_PlayerInventory;
    // The controller whose skin width IsCloseTo adds, kept once found like the parts above. A search that
    // found none is kept with the world's lookup count it ran at: only what bumps that count (a component
    // added, an object re-parented, something marked for destruction) can give the search another answer.
    const CharacterController* Body() const;
    mutable Ref<CharacterController> m_Body;
    mutable uint64_t m_NoBodyAtLookup = 0;  // 0: no empty search kept (the world's count starts at 1)
};
