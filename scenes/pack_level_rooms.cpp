// The rooms north of the practice yard: a corridor from the yard's north wall into a first room with two
// pillars, crates, a breakable light and its enemies, and a door in its north wall to a second room with
// more enemies and a crate. The walls, pillars and crates are static boxes, so the navigation mesh built as
// the level loads goes round them; the door's leaf is closed then, so the second room's enemies stay in it.

#include "combat/weaponpack/pack_projectiles.h"
#include "combat/weaponpack/place_pack_enemy.h"
#include "combat/weaponpack/place_pack_prop.h"
#include "platform/engine/collider.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/template_registry.h"
#include "scenes/pack_level.h"
#include "scenes/ui_builder.h"

namespace pack_level {

namespace {

constexpr float WALL_HEIGHT = 3.0f;
constexpr float WALL_THICKNESS = 0.5f;
constexpr float GAP = 1.5f;  // half the corridor's width, and of its mouths
constexpr float ROOM_HALF_WIDTH = 10.0f;
constexpr float YARD_NORTH = 24.0f;    // the yard's north wall
constexpr float FIRST_SOUTH = 36.0f;   // the corridor's far end: the first room's south wall
constexpr float DOOR_WALL = 52.0f;     // between the rooms
constexpr float SECOND_NORTH = 66.0f;  // the second room's north wall
constexpr float DOOR_HALF_WIDTH = 1.0f;
constexpr float ENEMY_WANDER = 4.0f;  // metres: the enemies keep to their rooms' middles
constexpr float FACING_SOUTH = 180.0f;

void Wall(const std::string& name, float x0, float z0, float x1, float z1) {
    Ref<GameObject> wall = ui_builder::MakeObject(name);
    wall->SetTag("concrete");
    wall->GetTransform().SetPosition(Vector3((x0 + x1) / 2.0f, WALL_HEIGHT / 2.0f, (z0 + z1) / 2.0f));
    wall->AddComponent<BoxCollider>(
        Vector3(std::max(x1 - x0, WALL_THICKNESS), WALL_HEIGHT, std::max(z1 - z0, WALL_THICKNESS)));
}

// A wall along x at `z` from -half to half, with an opening from `gapFrom` to `gapTo`.
void WallWithGap(const std::string& name, float z, float half, float gapFrom, float gapTo) {
    Wall(name + "West", -half, z, gapFrom, z);
    Wall(name + "East", gapTo, z, half, z);
}

void BuildWalls() {
    // The second room's floor, beyond the yard's.
    Ref<GameObject> floor = ui_builder::MakeObject("RoomFloor");
    floor->SetTag("concrete");
    floor->GetTransform().SetPosition(Vector3(0.0f, -0.5f, 55.0f));
    floor->AddComponent<BoxCollider>(Vector3(2.0f * ROOM_HALF_WIDTH + 2.0f, 1.0f, 30.0f));
    WallWithGap("YardWall", YARD_NORTH, 20.0f, -GAP, GAP);
    Wall("CorridorWest", -GAP, YARD_NORTH, -GAP, FIRST_SOUTH);
    Wall("CorridorEast", GAP, YARD_NORTH, GAP, FIRST_SOUTH);
    WallWithGap("FirstRoomSouth", FIRST_SOUTH, ROOM_HALF_WIDTH, -GAP, GAP);
    WallWithGap("DoorWall", DOOR_WALL, ROOM_HALF_WIDTH, DOOR_LEAF.x - DOOR_HALF_WIDTH,
                DOOR_LEAF.x + DOOR_HALF_WIDTH);
    Wall("SecondRoomNorth", -ROOM_HALF_WIDTH, SECOND_NORTH, ROOM_HALF_WIDTH, SECOND_NORTH);
    Wall("RoomsWest", -ROOM_HALF_WIDTH, FIRST_SOUTH, -ROOM_HALF_WIDTH, SECOND_NORTH);
    Wall("RoomsEast", ROOM_HALF_WIDTH, FIRST_SOUTH, ROOM_HALF_WIDTH, SECOND_NORTH);
    // Two pillars the first room's enemies walk round.
    Wall("PillarWest", -5.0f, 44.0f, -4.0f, 45.0f);
    Wall("PillarEast", 4.0f, 44.0f, 5.0f, 45.0f);
}

void BuildRoomProps() {
    int crates = 0;
    for (const Vector3& at : ROOM_CRATE_SPOTS) {
        PlaceCrate(at, {ObjectTemplate(CRATE_PIECES_TEMPLATE)})
            .GetGameObject()
            .SetName(ROOM_CRATE_PREFIX + std::to_string(++crates));
    }
    PlaceBreakableLight(LIGHT_SPOT, ObjectTemplate(BROKEN_LIGHT_TEMPLATE))
        .GetGameObject()
        .SetName(LIGHT_NAME);
    PlaceDoor({.leaf = DOOR_LEAF,
               .leafSize = {2.0f * DOOR_HALF_WIDTH, 2.0f, 0.2f},
               .open = {2.0f * DOOR_HALF_WIDTH, 0.0f, 0.0f},
               .volumeOffset = DOOR_SWITCH - DOOR_LEAF + Vector3(0.0f, 1.0f, 0.0f)});
    int n = 0;
    for (const Vector3& at : BARREL_SPOTS) {
        // A static barrel, so the mesh goes round it; a shot's "Damage" sets it off.
        Ref<GameObject> barrel = ui_builder::MakeObject(BARREL_PREFIX + std::to_string(++n));
        barrel->SetTag("metal");
        barrel->GetTransform().SetPosition(at);
        barrel->AddComponent<BoxCollider>(Vector3(0.6f, 1.0f, 0.6f));
        auto* blast = barrel->AddComponent<explosive>();
        blast->explosion = ObjectTemplate(EXPLOSION_TEMPLATE);
        blast->spawnobject = ObjectTemplate(DEBRIS_TEMPLATE);
    }
}

struct EnemySpot {
    bool creeper;
    Vector3 at;
    float yaw = FACING_SOUTH;
};
// Most face the way the player comes; one in each room looks across it and notices the player later.
constexpr EnemySpot ENEMIES[] = {
    {true, {-4.0f, 0.0f, 48.0f}},        {true, {4.0f, 0.0f, 48.0f}},   {false, {0.0f, 0.0f, 50.0f}},
    {true, {7.5f, 0.0f, 40.0f}, 270.0f}, {false, {-2.0f, 0.0f, 46.0f}}, {true, {0.0f, 0.0f, 61.0f}},
    {false, {-5.0f, 0.0f, 62.0f}},       {true, {5.0f, 0.0f, 60.0f}},   {true, {-7.5f, 0.0f, 57.0f}, 90.0f},
    {false, {7.0f, 0.0f, 64.5f}},
};

void BuildEnemies() {
    int creepers = 0;
    int troopers = 0;
    for (const EnemySpot& spot : ENEMIES) {
        PackEnemyPlacement placement;
        placement.position = spot.at;
        placement.yaw = spot.yaw;
        placement.wanderRadius = ENEMY_WANDER;
        if (spot.creeper) {
            placement.name = CREEPER_PREFIX + std::to_string(++creepers);
            placement.deadBody = ObjectTemplate(DEAD_CREEPER_TEMPLATE);
            PlaceCreeper(placement);
        } else {
            placement.name = TROOPER_PREFIX + std::to_string(++troopers);
            placement.deadBody = ObjectTemplate(DEAD_TROOPER_TEMPLATE);
            PlaceTrooperNPC(placement);
        }
    }
}

}  // namespace

void BuildRooms() {
    BuildWalls();
    BuildRoomProps();
    BuildEnemies();
}

void AddRoomTemplates(TemplateRegistry& templates) {
    templates.Add(DEAD_CREEPER_TEMPLATE, BuildPackDeadBody);
    templates.Add(DEAD_TROOPER_TEMPLATE, BuildPackDeadBody);
    templates.Add(CRATE_PIECES_TEMPLATE, [](GameObject& root) { root.OwnerWorld().Destroy(&root, 5.0f); });
    templates.Add(BROKEN_LIGHT_TEMPLATE, [](GameObject&) {});
    templates.Add(DEBRIS_TEMPLATE, [](GameObject& root) { root.OwnerWorld().Destroy(&root, 5.0f); });
    AddProjectileTemplates(templates);
}

namespace {

// A small flying body: no gravity for what flies straight, gravity for what is thrown or dropped. It
// leaves from inside the rig's capsule, which it passes through, as the rocket does by itself.
void Projectile(GameObject& root, bool falls) {
    auto* body = root.AddComponent<SphereCollider>(0.1f);
    root.AddComponent<Rigidbody>()->SetUseGravity(falls);
    if (Collider* shooter = rocket::ShooterCapsule(root.OwnerWorld()))
        Physics::IgnoreCollision(*body, *shooter);
}

}  // namespace

void AddProjectileTemplates(TemplateRegistry& templates) {
    // The launchers' slugs, pulses, bolts and arrows all fly, stick and hurt as arrows do.
    for (const char* name : {"slug", "pulse", "bolt", "arrow"}) {
        templates.Add(name, [](GameObject& root) {
            Projectile(root, false);
            root.AddComponent<arrow>();
        });
    }
    templates.Add("rocket", [](GameObject& root) {
        Projectile(root, false);
        root.AddComponent<rocket>()->explosion = ObjectTemplate(EXPLOSION_TEMPLATE);
    });
    templates.Add("remotebomb", [](GameObject& root) {
        Projectile(root, true);
        root.AddComponent<remotebomb>()->explosion = ObjectTemplate(EXPLOSION_TEMPLATE);
    });
    templates.Add("molotovcocktail", [](GameObject& root) {
        Projectile(root, true);
        auto* bottle = root.AddComponent<molotovcocktail>();
        bottle->explosion = ObjectTemplate(EXPLOSION_TEMPLATE);
        bottle->brokenmodel = ObjectTemplate(DEBRIS_TEMPLATE);
    });
}

}  // namespace pack_level
