#pragma once
// The game's hooks on an enemy agent of the agent package: its kill hook (score, coins, and the weapon of a
// spawned agent) at the moments the agent's life gives. FrameworkAdditions installs one on every agent that
// wakes without hooks; a level that drops coins and weapons gives its agents one with those pickups set.

#include "combat/agent_kill_hook.h"
#include "platform/agents/agent_hooks.h"

class GameAgentHooks : public AgentHooks {
public:
    AgentKillHook kill;  // the level's coin and weapon pickups go here

    void OnWake(AgentBase& agent) override;
    void OnKilled(AgentBase& agent) override;
    void OnSpawnedAgentDied(AgentBase& agent) override;
};
