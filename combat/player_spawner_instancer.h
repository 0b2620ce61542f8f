#pragma once
// Sits on the player of an offline level and, when it starts, moves it to one of the level's spawn points
// chosen uniformly at random (its rotation stays). A level without spawn points keeps the player where it
// was placed, with a line saying so.

#include <vector>

#include "platform/core/object.h"
#include "platform/engine/behaviour.h"

class SpawnPoint;

class PlayerSpawnerInstancer : public Behaviour {
public:
    static constexpr const char* NO_SPAWN_POINTS = "No spawnpoints";

    std::vector<Ref<SpawnPoint>> spawnPoints;  // every spawn point of the scene, found when it starts

    void Start() override;
    void SpawnMyPlayer();
};
