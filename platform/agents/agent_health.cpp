/*
 * Passes death on to the agent beside it, whose Die replaces the framework's step; without an
 * agent the framework's step still runs.
 */
#include "platform/agents/agent_health.h"

#include "platform/agents/agent_base.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"

void AgentHealth::DeathStep() {
    if (AgentBase* agent = GetComponent<AgentBase>()) {
        agent->Die();
        return;
    }
    Debug::LogWarning("AgentHealth on '" + GetGameObject().GetName() +
                      "': no AgentBase beside it; the framework's death step runs instead.");
    hx_DamageHandler::DeathStep();
}
