/*
 * Collects the scene's spawn points at start and moves its own object to a random one.
 */
#include "combat/player_spawner_instancer.h"

#include "combat/spawn_point.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

void PlayerSpawnerInstancer::Start() {
    // Emptied first, so starting again doesn't list a point twice and make it likelier to be
    // chosen.
    spawnPoints.clear();
    for (SpawnPoint* point : World::Current().FindObjectsOfType<SpawnPoint>())
        spawnPoints.emplace_back(point);
    SpawnMyPlayer();
}

void PlayerSpawnerInstancer::SpawnMyPlayer() {
    if (spawnPoints.empty()) {
        Debug::Log(NO_SPAWN_POINTS);
        return;
    }
    const int chosen = Random::Range(0, static_cast<int>(spawnPoints.size()));
    const Ref<SpawnPoint>& point = spawnPoints[static_cast<size_t>(chosen)];
    // A point destroyed since the list was filled leaves the player in place.
    if (!point) return;
    GetTransform().SetPosition(point->GetTransform().Position());
}
