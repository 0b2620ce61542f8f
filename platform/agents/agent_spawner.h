#pragma once
// Keeps `count` agents of its template alive: it makes them when it starts, at its spawn points in turn (its
// own place without any), and, `respawnDelay` seconds after each agent-died step, one more. The agents it
// makes carry the spawned flag and a handle back to it.

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"

class AgentBase;
class Transform;

class AgentSpawner : public Behaviour {
public:
    ObjectTemplate agentTemplate;             // must hold an AgentBase at its root
    int count = 3;                            // agents kept alive
    float respawnDelay = 2.0f;                // seconds from a death to its replacement
    std::vector<Ref<Transform>> spawnPoints;  // used in turn; none: the spawner's own place

    void Start() override;
    void Update() override;

    // The agent-died step: the agent no longer counts, and a replacement is due after the delay.
    void AgentDied(AgentBase& agent);
    // The living agents it made, in the order it made them.
    std::vector<AgentBase*> Alive() const;

private:
    void SpawnOne();
    double Now() const;

    std::vector<Ref<AgentBase>> alive;
    std::vector<double> due;  // game times replacements are due, earliest first
    size_t nextPoint = 0;
};
