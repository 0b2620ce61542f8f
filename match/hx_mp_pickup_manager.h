#pragma once
// Relays the pickups the master decided: who took which pickup, and when a pickup came back, to every other
// peer through this object's networked view (the connection's object, beside the master). Pickups are known
// by an id every peer computes from the pickup's placed position, so pickups placed at one position share
// an id and are taken together. The registry is rebuilt at each level load; items dropped during play join
// it through "RegisterPickup".
//
// The master's framework raises "TransmitPickup" when a player takes a pickup and "TransmitPickupRespawn"
// when one is enabled again; the receivers take "ReceivePickup" and "ReceivePickupRespawn" from the master
// client only. On a receiving peer the pickup is hidden and its items given to that peer's copy of the
// player, so every copy of the player's inventory holds the same.

#include <map>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/message_table.h"
#include "platform/engine/scene_system.h"
#include "platform/engine/transform.h"

class hx_ItemPickup;
class hx_Respawner;
class RoomView;

class hx_MPPickupManager : public WithMessages<hx_MPPickupManager, Behaviour> {
public:
    std::map<int, std::vector<Ref<hx_ItemPickup>>> Pickups;  // by id, in registration order
    std::map<int, Ref<hx_Respawner>> PickupRespawners;       // the respawner of each id's first pickup

    // The scene's pickup manager (remembered while it lives), or null.
    static hx_MPPickupManager* Instance();

    void Start() override;
    void OnEnable() override;

    // Forgets the registry and registers every pickup of the scene under the id of its position.
    virtual void RegisterPickups();
    // Adds the pickup under its id; the first of an id brings its respawner, set to come back where it was.
    virtual void RegisterPickup(Ref<hx_ItemPickup> pickup);
    // The "TransmitPickup" event: a player took the pickup on the master; the others are told.
    virtual void TransmitPickup(Ref<hx_ItemPickup> pickup, Ref<Transform> recipient);
    // The "TransmitPickupFallback" event: the master's give failed and the pickup left its fallback; the
    // others leave it too, so every peer sees the same thing lying there.
    virtual void TransmitPickupFallback(Ref<hx_ItemPickup> pickup);
    // The "TransmitPickupRespawn" event: the pickup is back on the master; the others are told.
    virtual void TransmitPickupRespawn(Ref<hx_ItemPickup> pickup);
    void ReceivePickup(int pickupID, int playerID);
    void ReceivePickupFallback(int pickupID);
    void ReceivePickupRespawn(int pickupID);

    // What the game state records: each id whose first pickup still exists, taken when its object is
    // inactive.
    struct PickupState {
        int id = 0;
        bool taken = false;
    };
    std::vector<PickupState> PickupStates() const;
    // Deactivates the first pickup of the id, as a taken pickup is hidden.
    void HidePickup(int pickupID);

    static MessageHandlers Handlers();

private:
    void OnLevelLoad(const Scene& scene, LoadSceneMode mode);
    hx_ItemPickup* FirstPickup(int pickupID) const;
    RoomView* View() const;
};
