#pragma once
// What a game adds to an agent's life: a step when the agent wakes, the kill step when an enabled agent dies,
// and a step after a spawner's agent-died step for an agent a spawner made. Each does nothing by default.

class AgentBase;

class AgentHooks {
public:
    virtual ~AgentHooks() = default;
    virtual void OnWake(AgentBase& /*agent*/) {}
    virtual void OnKilled(AgentBase& /*agent*/) {}
    virtual void OnSpawnedAgentDied(AgentBase& /*agent*/) {}
};
