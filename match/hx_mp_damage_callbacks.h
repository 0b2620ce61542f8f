#pragma once
// Relays what the master's framework did to networked damageable objects: a hit's resulting health, a
// death and a respawn, to every other peer through this object's networked view (the connection's object,
// beside the master). The framework applies damage on the master only and raises "TransmitDamage",
// "TransmitKill" and "TransmitRespawn" there; this relay hears them while it is enabled, acts on the master
// client only, and the receivers take the outcome from the master client only. A player's death goes out
// through the player's own view ("ReceivePlayerKill", heard by its network player) and its respawn through
// the spawner; players' health is always relayed, other objects' only with SyncPropHealth.
//
// The deathmatch rules derive from this class, override TransmitDamage and call this one from it:
//   void hx_DMDamageCallbacks::TransmitDamage(Ref<Transform> target, Ref<Transform> source, float damage) {
//       /* score the kill */
//       hx_MPDamageCallbacks::TransmitDamage(target, source, damage);
//   }

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/message_table.h"
#include "platform/engine/scene_system.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_placement.h"

class hx_DamageHandler;
class hx_Respawner;
class RoomView;

class hx_MPDamageCallbacks : public WithMessages<hx_MPDamageCallbacks, Behaviour> {
public:
    // Seconds a respawned object stays unseen on the other peers, while it settles where it came back.
    static constexpr float RESPAWN_HIDE_SECONDS = 0.5f;

    bool SyncPropHealth = false;  // false: only players' health is relayed on a hit

    void OnEnable() override;

    // The "TransmitDamage" event: the target's health after the hit, to the others (master only).
    virtual void TransmitDamage(Ref<Transform> target, Ref<Transform> source, float damage);
    virtual void ReceiveObjectHealth(int viewID, float health);
    // The "TransmitKill" event: a player's kill to all through its view, an object's to the others.
    virtual void TransmitKill(Ref<Transform> target);
    // The "TransmitRespawn" event: a player through the spawner, an object to the others (master only).
    virtual void TransmitRespawn(Ref<Transform> target, hx_Placement placement);
    virtual void ReceiveObjectKill(int viewID);
    virtual void ReceiveObjectRespawn(int viewID, Vector3 position, Quaternion rotation);

    // The damage handler (respawner) on the object of the view with that id; null when none. Found ones are
    // remembered until the next scene load or until they are gone; a miss is not remembered.
    static hx_DamageHandler* GetDamageHandlerOfViewID(int viewID);
    static hx_Respawner* GetRespawnerOfViewID(int viewID);
    static void ClearCaches();

    // What the game state records of the scene's destructible objects: every damage handler that is not a
    // player's and whose own object carries a networked view, inactive ones included, each once.
    struct NetworkedObject {
        int viewID = 0;
        hx_DamageHandler* handler = nullptr;
    };
    static std::vector<NetworkedObject> NetworkedObjects();

    static MessageHandlers Handlers();

protected:
    // This relay's own view; null (logged) when its object has none.
    RoomView* View() const;
    static bool IsMasterClient();

private:
    void OnLevelLoad(const Scene& scene, LoadSceneMode mode);
};
