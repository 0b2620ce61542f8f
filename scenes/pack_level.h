#pragma once
// The weapon pack's practice level: the pack's rig "playerController" with its camera, weapon camera,
// hit-scan, weapon holder and weapons, the touch rig and the HUD labels, a ladder up to a platform, loose
// crates, targets that take "Damage", ammunition, weapon and grenade pickups, and a grenade lying armed
// behind a trip wire. North of that yard a corridor leads into two rooms with pillars, enemies on the
// navigation mesh, breakable crates, a breakable light and a door between the rooms (pack_level_rooms.cpp).
// Its weapons and pickups come from the tables in pack_level_slots.cpp, so a new weapon class is one entry
// there.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/math_types.h"
#include "platform/engine/physics.h"

class GameObject;
class TemplateRegistry;
struct PackWeaponLinks;
struct PackWeaponTuning;

namespace pack_level {

inline constexpr const char* SCENE = "PackLevel";
// Objects of the level that a driver or a test reads.
inline constexpr const char* RIG = "playerController";
inline constexpr const char* TOUCH_RIG = "TouchRig";
inline constexpr const char* WEAPON_CAMERA = "WeaponCamera";
inline constexpr const char* WEAPON_HOLDER = "WeaponHolder";  // the weapons' parent
inline constexpr const char* RAY_FIRER = "RayFirer";          // the weapons' shared hit-scan
inline constexpr const char* HEALTH_TEXT = "HealthText";
inline constexpr const char* AMMO_TEXT = "AmmoText";
inline constexpr const char* GRENADE_TEXT = "GrenadeText";
inline constexpr const char* CROSSHAIR = "AIM";
inline constexpr const char* PAIN_FLASH = "PainFlash";
inline constexpr const char* LADDER = "Ladder";
inline constexpr const char* TARGET_PREFIX = "Target";
inline constexpr const char* PICKUP_PREFIX = "Pickup";
// The templates the level's pieces create.
extern const char* const GRENADE_TEMPLATE;  // the weapons' names for them
extern const char* const SHELL_TEMPLATE;
inline constexpr const char* EXPLOSION_TEMPLATE = "PackExplosion";
// The marks shots leave, one template per kind of surface, each named with this prefix.
inline constexpr const char* IMPACT_PREFIX = "PackImpact";
inline constexpr const char* DEAD_PLAYER_TEMPLATE = "PackDeadPlayer";

// The layer of the rig's capsule: left out of the masks that must not meet the rig itself.
inline constexpr int RIG_LAYER = 8;
// What the rig's rays meet (the hit-scan's shots, the headroom check): neither the rig itself nor the
// trigger volumes, which sit on the ignore-raycast layer.
inline constexpr int SOLID_LAYERS = DEFAULT_RAYCAST_LAYERS & ~(1 << RIG_LAYER);

// One weapon slot of the rig, in the selector's cycling order: the weapon's table row (its name is the
// weapon object's, its reserve the weapon's starting reserve) and what places the weapon's class with that
// row. A weapon class joins the level as one entry: SlotOf<itsClass>(itsRow) in pack_level_slots.cpp.
struct WeaponSlot {
    const PackWeaponTuning* row = nullptr;
    void (*place)(const PackWeaponTuning& row, const PackWeaponLinks& links) = nullptr;
};

enum class PickupKind { AMMO, WEAPON, GRENADE, COUNT };
constexpr const char* PICKUP_KIND_NAMES[] = {"ammo", "weapon", "grenade"};

// One pickup of the level: a trigger object at `at`, for weapon slot `weaponNumber` with `rounds`.
struct PickupSpot {
    PickupKind kind = PickupKind::AMMO;
    Vector3 at{0.0f};
    int weaponNumber = 0;
    int rounds = 0;
};

// What makes a pickup trigger of each kind work (its behaviour and editor values); a kind without one is a
// bare trigger object.
struct PickupFillers {
    std::function<void(GameObject& pickup, const PickupSpot& spot)>
        byKind[static_cast<int>(PickupKind::COUNT)];
};

// The tables (pack_level_slots.cpp).
const std::vector<WeaponSlot>& WeaponSlots();
const std::vector<PickupSpot>& PickupSpots();
const PickupFillers& Pickups();

// The level's pieces, for a driver: where the player starts, the ladder's foot and top, the trip wire.
inline const Vector3 START{0.0f, 0.0f, 0.0f};
inline const Vector3 LADDER_FOOT{-8.0f, 0.0f, 10.0f};
inline const Vector3 LADDER_TOP{-8.0f, 4.0f, 10.0f};
inline const Vector3 PLATFORM_CENTRE{-8.0f, 4.0f, 12.5f};
inline const Vector3 TRIP_WIRE{7.0f, 0.0f, 6.0f};
inline const Vector3 TARGET_SPOTS[] = {{-3.0f, 0.0f, 18.0f}, {0.0f, 0.0f, 20.0f}, {3.0f, 0.0f, 18.0f}};
inline const Vector3 CRATE_SPOTS[] = {
    {5.0f, 0.5f, 3.0f}, {6.2f, 0.5f, 3.2f}, {5.6f, 0.5f, 4.4f}, {5.6f, 1.5f, 3.6f}};

// The rooms north of the yard (pack_level_rooms.cpp). The yard's north wall has the corridor's mouth at
// x = 0; the corridor opens into the first room, whose north wall holds the door to the second.
inline const Vector3 CORRIDOR_MOUTH{0.0f, 0.0f, 23.0f};
inline const Vector3 CORRIDOR_END{0.0f, 0.0f, 35.0f};
inline const Vector3 FIRST_ROOM{0.0f, 0.0f, 42.0f};
inline const Vector3 DOOR_LEAF{4.0f, 1.0f, 52.0f};     // the closed leaf's centre
inline const Vector3 DOOR_SWITCH{4.0f, 0.0f, 50.5f};   // where the player stands to use it
inline const Vector3 DOOR_THROUGH{4.0f, 0.0f, 55.0f};  // just past the doorway
inline const Vector3 SECOND_ROOM{0.0f, 0.0f, 58.0f};
inline const Vector3 LIGHT_SPOT{-9.5f, 2.5f, 40.0f};  // the breakable light on the first room's wall
inline const Vector3 ROOM_CRATE_SPOTS[] = {{-7.0f, 0.5f, 49.0f}, {-7.0f, 0.5f, 50.2f}, {6.5f, 0.5f, 63.0f}};
// Where the explosive barrels stand, beside the crates.
inline const Vector3 BARREL_SPOTS[] = {{-5.8f, 0.5f, 49.5f}, {5.3f, 0.5f, 63.5f}};
inline constexpr const char* CREEPER_PREFIX = "creeper";
inline constexpr const char* TROOPER_PREFIX = "trooper";
inline constexpr const char* ROOM_CRATE_PREFIX = "roomCrate";
inline constexpr const char* LIGHT_NAME = "roomLight";
inline constexpr const char* DEAD_CREEPER_TEMPLATE = "deadCreeper";
inline constexpr const char* DEAD_TROOPER_TEMPLATE = "deadTrooper";
inline constexpr const char* CRATE_PIECES_TEMPLATE = "cratePieces";
inline constexpr const char* BROKEN_LIGHT_TEMPLATE = "brokenLight";
inline constexpr const char* BARREL_PREFIX = "barrel";
inline constexpr const char* DEBRIS_TEMPLATE = "PackDebris";  // what a barrel or a bottle leaves

void Build();
void BuildRooms();
void AddRoomTemplates(TemplateRegistry& templates);
// What the launchers, the remote bomb and the bottle create, by the names their rows give.
void AddProjectileTemplates(TemplateRegistry& templates);
void AddTemplates(TemplateRegistry& templates);

}  // namespace pack_level
