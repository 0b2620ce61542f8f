#pragma once
// An agent's health: the framework damage handler, whose death runs the agent's death step instead of
// switching the object off.

#include "platform/fps/hx_damage_handler.h"

class AgentHealth : public WithMessages<AgentHealth, hx_DamageHandler> {
protected:
    void DeathStep() override;
};
