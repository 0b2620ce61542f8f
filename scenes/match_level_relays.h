#pragma once
// The match's relays as the editor places them: the damage relay, the pickup manager and the item list on
// the connection's object beside the master (sharing its view), the parts of the soldiers they reach (a
// respawner and an inventory, added by class name when a player is made), and the level's objects they
// relay: a health power-up, an ammunition pickup and a destructible barrel, each coming back after a while.

class ComponentTypeRegistry;
class GameObject;

namespace match_level_relays {

// Scene views of the level's relayed objects; ids below one actor block, owned by the master.
inline constexpr int BARREL_VIEW = 901;
inline constexpr int HEALTH_POWERUP_VIEW = 902;
inline constexpr const char* AMMO_TYPE = "RifleAmmo";
inline constexpr float HEALTH_POWERUP_HEALTH = 25.0f;
inline constexpr int AMMO_PICKUP_AMOUNT = 30;

// The relays on the connection's object, and the player parts the spawner adds.
void AddRelays(GameObject& connection);
// The component classes the spawner adds by name for the relays.
void AddComponentTypes(ComponentTypeRegistry& types);
// The level's health power-up, ammunition pickup and barrel.
void AddLevelObjects();

}  // namespace match_level_relays
