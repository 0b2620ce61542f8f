/*
 * Fills the squad on Start and then works from two lists: `alive` holds the agents made, and `due`
 * the times of replacements. AgentDied moves an agent from the first to the second, and Update
 * spawns whatever has come due.
 */
#include "platform/agents/agent_spawner.h"

#include <algorithm>

#include "platform/agents/agent_base.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

double AgentSpawner::Now() const {
    return GetGameObject().OwnerWorld().Clock().time;
}

void AgentSpawner::Start() {
    for (int i = 0; i < count; ++i) SpawnOne();
}

void AgentSpawner::Update() {
    // A loop, so several replacements due in one frame all appear in it.
    while (!due.empty() && Now() >= due.front()) {
        due.erase(due.begin());
        SpawnOne();
    }
}

void AgentSpawner::SpawnOne() {
    Transform* at = &GetTransform();
    if (!spawnPoints.empty()) {
        // With 3 points, 5 agents use points 0, 1, 2, 0, 1. An empty entry still takes its turn,
        // but the agent appears at the spawner.
        const Ref<Transform>& point = spawnPoints[nextPoint++ % spawnPoints.size()];
        if (point) at = point.Get();
    }
    Ref<GameObject> copy = agentTemplate.Instantiate(at->Position(), at->Rotation());
    if (!copy) return;
    AgentBase* agent = copy->GetComponent<AgentBase>();
    if (agent == nullptr) {
        Debug::LogError("AgentSpawner on '" + GetGameObject().GetName() + "': template '" +
                        agentTemplate.Name() + "' holds no AgentBase at its root; nothing is kept alive.");
        GetGameObject().OwnerWorld().Destroy(copy.Get());
        return;
    }
    agent->spawned = true;
    agent->spawner = Ref<AgentSpawner>(this);
    alive.emplace_back(agent);
}

void AgentSpawner::AgentDied(AgentBase& agent) {
    const auto it =
        std::find_if(alive.begin(), alive.end(), [&](const Ref<AgentBase>& a) { return a.Get() == &agent; });
    // An agent not in the list, such as one already reported, orders no replacement.
    if (it == alive.end()) return;
    alive.erase(it);
    due.push_back(Now() + respawnDelay);
}

std::vector<AgentBase*> AgentSpawner::Alive() const {
    std::vector<AgentBase*> living;
    for (const Ref<AgentBase>& a : alive)
        if (a && !a->IsDead()) living.push_back(a.Get());
    return living;
}
