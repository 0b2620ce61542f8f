// The five single-player maps from one table: each row says how big the walled floor is, how much cover
// stands on it, how many squads and spawners of soldiers fight there, how many coins and crates lie about,
// and whether a helicopter and a jeep are parked by the player's start.

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "combat/squad_member_setter.h"
#include "combat/vehicle_templates.h"
#include "platform/agents/agent_spawner.h"
#include "platform/agents/formation_follower.h"
#include "platform/agents/squad_captain.h"
#include "platform/core/log.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/object_template.h"
#include "platform/engine/transform.h"
#include "scenes/offline_level.h"
#include "scenes/offline_level_parts.h"
#include "scenes/ui_builder.h"
#include "shell/scene_names.h"

namespace offline_level {

namespace {

struct MapRow {
    const char* scene;
    float size;      // metres across the square floor
    int cover;       // cover boxes on a ring around the middle
    int squads;      // squads placed in the level: a captain and its followers
    int squadSize;   // soldiers a squad, the captain among them
    int spawners;    // spawners along the far wall
    int perSpawner;  // soldiers each keeps alive
    int coins;       // coins lying about
    int crates;      // reward crates
    bool vehicles;   // a helicopter and a jeep by the player's start
};

constexpr MapRow MAPS[] = {
    {"SPMap1U", 60.0f, 8, 1, 4, 2, 3, 6, 4, true},    {"SPMap2U", 50.0f, 6, 1, 3, 2, 2, 5, 3, false},
    {"SPMap3U", 70.0f, 10, 2, 4, 3, 2, 8, 5, false},  {"SPMap4U", 60.0f, 12, 2, 3, 2, 3, 6, 4, true},
    {"SPMap5U", 80.0f, 14, 2, 5, 3, 3, 10, 6, false},
};
static_assert(std::size(MAPS) == std::size(SceneNames::OFFLINE_MAPS));

constexpr float WALL_HEIGHT = 3.0f;
const Vector3 COVER_SIZE(2.0f, 1.5f, 0.5f);
constexpr float START_INSET = 5.0f;      // metres from the near wall to the player's starts
constexpr float SPAWNER_INSET = 6.0f;    // from the far wall to the spawners
constexpr float SPAWNER_SPREAD = 2.0f;   // each spawner's two points, either side of it
constexpr float RESPAWN_DELAY = 4.0f;    // seconds from a spawned soldier's death to its replacement
constexpr float FACING_PLAYER = 180.0f;  // yaw of soldiers looking down the map towards the player's side

Vector3 OnRing(float radius, int i, int count, float turn = 0.0f) {
    const float angle = glm::two_pi<float>() * (static_cast<float>(i) + turn) / static_cast<float>(count);
    return Vector3(std::sin(angle) * radius, 0.0f, std::cos(angle) * radius);
}

// `count` points spread evenly across the floor at depth z.
std::vector<float> Spread(float size, int count) {
    std::vector<float> xs;
    for (int k = 0; k < count; ++k)
        xs.push_back((static_cast<float>(k) + 1.0f) * size / (count + 1) - size / 2);
    return xs;
}

Ref<GameObject> Soldier(const Vector3& at) {
    return ObjectTemplate(SOLDIER).Instantiate(at, Euler(Vector3(0.0f, FACING_PLAYER, 0.0f)));
}

// A squad in the middle of the far half: the captain with its followers in a row behind it.
void AddSquad(const MapRow& row, int squad, float x) {
    const float z = row.size * 0.2f;
    Ref<GameObject> captain = Soldier(Vector3(x, 0.0f, z));
    captain->SetName(CAPTAIN_PREFIX + std::to_string(squad + 1));
    auto* leader = captain->AddComponent<SquadCaptain>();
    auto* setter = ui_builder::MakeObject(SQUAD_SETTER_PREFIX + std::to_string(squad + 1))
                       ->AddComponent<SquadMemberSetter>();
    setter->captain = Ref<SquadCaptain>(leader);
    for (int m = 1; m < row.squadSize; ++m) {
        const float offset = (static_cast<float>(m) - row.squadSize / 2.0f) * leader->spacing;
        Ref<GameObject> member = Soldier(Vector3(x + offset, 0.0f, z + leader->spacing));
        setter->squadMembers.emplace_back(member->AddComponent<FormationFollower>());
    }
}

void AddSpawner(const MapRow& row, int k, float x) {
    Ref<GameObject> object = ui_builder::MakeObject(SPAWNER_PREFIX + std::to_string(k + 1));
    object->GetTransform().SetPosition(Vector3(x, 0.0f, row.size / 2 - SPAWNER_INSET));
    object->GetTransform().SetRotation(Euler(Vector3(0.0f, FACING_PLAYER, 0.0f)));
    auto* spawner = object->AddComponent<AgentSpawner>();
    spawner->agentTemplate = ObjectTemplate(SOLDIER);
    spawner->count = row.perSpawner;
    spawner->respawnDelay = RESPAWN_DELAY;
    for (float side : {-SPAWNER_SPREAD, SPAWNER_SPREAD}) {
        Ref<GameObject> point = ui_builder::MakeObject("SpawnPoint", &object->GetTransform());
        point->GetTransform().localPosition = Vector3(side, 0.0f, 0.0f);
        spawner->spawnPoints.emplace_back(&point->GetTransform());
    }
}

void Build(const MapRow& row) {
    std::vector<Vector3> starts;
    for (float x : {-6.0f, 0.0f, 6.0f}) starts.emplace_back(x, 0.1f, -row.size / 2 + START_INSET);
    AddCommonParts(row.scene, starts, true);
    AddWalledFloor(row.size, WALL_HEIGHT);
    for (int i = 0; i < row.cover; ++i) {
        AddBox("Cover" + std::to_string(i + 1),
               OnRing(row.size * 0.25f, i, row.cover) + Vector3(0.0f, COVER_SIZE.y / 2, 0.0f), COVER_SIZE);
    }
    for (int i = 0; i < row.crates; ++i) {
        ObjectTemplate(CRATE).Instantiate(OnRing(row.size * 0.15f, i, row.crates), IdentityRotation());
    }
    for (int i = 0; i < row.coins; ++i)
        ObjectTemplate(COIN).Instantiate(OnRing(row.size * 0.35f, i, row.coins, 0.5f), IdentityRotation());
    const std::vector<float> squadX = Spread(row.size, row.squads);
    for (int s = 0; s < row.squads; ++s) AddSquad(row, s, squadX[static_cast<size_t>(s)]);
    const std::vector<float> spawnerX = Spread(row.size, row.spawners);
    for (int k = 0; k < row.spawners; ++k) AddSpawner(row, k, spawnerX[static_cast<size_t>(k)]);
    if (row.vehicles) {
        const float z = -row.size / 2 + START_INSET + 8.0f;
        ObjectTemplate(VehicleTemplates::HELICOPTER)
            .Instantiate(Vector3(row.size * 0.25f, VehicleTemplates::HELICOPTER_AT.y, z), IdentityRotation());
        ObjectTemplate(VehicleTemplates::JEEP)
            .Instantiate(Vector3(-row.size * 0.25f, VehicleTemplates::JEEP_AT.y, z), IdentityRotation());
    }
}

}  // namespace

void BuildMap(const std::string& name) {
    for (const MapRow& row : MAPS) {
        if (name == row.scene) {
            Build(row);
            return;
        }
    }
    Debug::LogWarning("BuildMap: no map \"" + name + "\"; the first map's layout is built.");
    Build(MAPS[0]);
}

}  // namespace offline_level
