/*
 * Forwards the agent's wake, kill and spawned-death moments to the kill hook this object owns.
 */
#include "combat/game_agent_hooks.h"

#include "platform/agents/agent_base.h"

void GameAgentHooks::OnWake(AgentBase& /*agent*/) {
    kill.OnWake();
}

void GameAgentHooks::OnKilled(AgentBase& agent) {
    kill.OnKilled(agent.GetTransform());
}

void GameAgentHooks::OnSpawnedAgentDied(AgentBase& agent) {
    kill.DropWeapon(agent.GetTransform());
}
