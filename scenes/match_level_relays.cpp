#include "scenes/match_level_relays.h"

#include <string>

#include "combat/game_item_pickup.h"
#include "match/hx_dm_damage_callbacks.h"
#include "match/hx_health_powerup.h"
#include "match/hx_mp_item_list.h"
#include "match/hx_mp_pickup_manager.h"
#include "match/hx_mp_player_spawner.h"
#include "platform/engine/collider.h"
#include "platform/engine/component_type_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/renderer.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/fps/hx_inventory.h"
#include "platform/fps/hx_item_pickup.h"
#include "platform/fps/hx_layer.h"
#include "platform/fps/hx_player_respawner.h"
#include "platform/fps/hx_respawner.h"
#include "platform/fps/hx_unit_type.h"
#include "platform/room/room_view.h"

namespace match_level_relays {

namespace {

constexpr const char* PLAYER_RESPAWNER_CLASS = "hx_PlayerRespawner";
constexpr const char* INVENTORY_CLASS = "hx_Inventory";
constexpr float PICKUP_RESPAWN_SECONDS = 15.0f;
constexpr float BARREL_RESPAWN_SECONDS = 10.0f;
constexpr float BARREL_HEALTH = 50.0f;

// The device's item type of that name, made once: the item list and the pickups share it.
template <typename T>
T* ItemType(const char* name) {
    AssetStore& assets = World::Current().Assets();
    if (T* found = assets.Find<T>(name)) return found;
    return assets.Create<T>(name);
}

// An object seen and touched in the level, coming back `seconds` after it is taken or destroyed.
GameObject& Relayed(const char* name, const Vector3& at, float seconds) {
    Ref<GameObject> object = GameObject::Create(name);
    object->GetTransform().SetPosition(at);
    object->AddComponent<Renderer>();
    auto* respawner = object->AddComponent<hx_Respawner>();
    respawner->MinRespawnTime = respawner->MaxRespawnTime = seconds;
    return *object;
}

// A trigger a player walks into, on the pickups' layer, which no puppet takes for ground to stand on.
void Trigger(GameObject& object) {
    object.SetLayer(hx_Layer::PICKUP);
    object.AddComponent<BoxCollider>(Vector3(1.0f))->SetTrigger(true);
}

}  // namespace

void AddRelays(GameObject& connection) {
    // Every destructible's health is relayed, so peers and joiners see the barrel worn down.
    connection.AddComponent<hx_DMDamageCallbacks>()->SyncPropHealth = true;
    connection.AddComponent<hx_MPPickupManager>();
    connection.AddComponent<hx_MPItemList>()->ItemTypes = {
        Ref<hx_ItemType>(ItemType<hx_UnitType>(AMMO_TYPE))};
    // The soldiers come back through their respawner and carry what they pick up.
    if (auto* spawner = connection.GetComponent<hx_MPPlayerSpawner>()) {
        for (auto* added : {&spawner->m_AddComponents.Local, &spawner->m_AddComponents.Remote}) {
            added->push_back({PLAYER_RESPAWNER_CLASS, ""});
            added->push_back({INVENTORY_CLASS, ""});
        }
    }
}

void AddComponentTypes(ComponentTypeRegistry& types) {
    types.Add<hx_PlayerRespawner>(PLAYER_RESPAWNER_CLASS);
    types.Add<hx_Inventory>(INVENTORY_CLASS);
}

void AddLevelObjects() {
    GameObject& health = Relayed("HealthPowerup", Vector3(-3.0f, 0.5f, -10.0f), PICKUP_RESPAWN_SECONDS);
    Trigger(health);
    // Its view carries the master's respawn of it to the others.
    health.AddComponent<RoomView>()->viewId = HEALTH_POWERUP_VIEW;
    health.AddComponent<hx_HealthPowerup>()->Health = HEALTH_POWERUP_HEALTH;

    GameObject& ammo = Relayed("AmmoPickup", Vector3(3.0f, 0.5f, 10.0f), PICKUP_RESPAWN_SECONDS);
    Trigger(ammo);
    auto* pickup = ammo.AddComponent<GameItemPickup>();  // shown in the pickup toast
    pickup->ItemType = ItemType<hx_UnitType>(AMMO_TYPE);
    pickup->Amount = AMMO_PICKUP_AMOUNT;

    GameObject& barrel = Relayed("Barrel", Vector3(3.0f, 0.5f, 0.0f), BARREL_RESPAWN_SECONDS);
    barrel.AddComponent<BoxCollider>(Vector3(1.0f));
    barrel.AddComponent<RoomView>()->viewId = BARREL_VIEW;
    barrel.AddComponent<hx_DamageHandler>()->MaxHealth = BARREL_HEALTH;
}

}  // namespace match_level_relays
