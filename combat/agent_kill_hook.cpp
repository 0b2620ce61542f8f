/*
 * Turns an agent's waking and death into score and pickups: OnWake builds the list of owned
 * weapons that DropWeapon later draws from, so ownership gained after the waking does not change
 * what this agent drops.
 */
#include "combat/agent_kill_hook.h"

#include "combat/owned_weapons.h"

#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "shell/score_manager.h"

void AgentKillHook::OnWake() {
    activeWeapons.clear();
    for (size_t i = 0; i < pickupWeapons.size(); ++i) {
        // Indices start at 0 and weapon numbers at 1: pickupWeapons[7] is kept when weapon 8 is
        // owned.
        if (OwnedWeapons::IsOwned(static_cast<int>(i) + 1)) activeWeapons.push_back(pickupWeapons[i]);
    }
    n = static_cast<int>(activeWeapons.size());
}

void AgentKillHook::OnKilled(const Transform& agent) {
    if (ScoreManager::InstanceSM) {
        ScoreManager::InstanceSM->addScore(KILL_SCORE);
        ScoreManager::InstanceSM->addKilledEnemies();
    }
    if (coinPickup) moneyPickup = coinPickup.Instantiate(agent.Position(), agent.Rotation());
}

Ref<GameObject> AgentKillHook::DropWeapon(const Transform& agent) const {
    const int r = n > 0 ? Random::Range(0, n) : 0;
    // With an empty list r is 0 and 0 >= 0 holds, so the list is never indexed.
    if (r >= static_cast<int>(activeWeapons.size()) || !activeWeapons[static_cast<size_t>(r)]) return {};
    return activeWeapons[static_cast<size_t>(r)].Instantiate(agent.Position(), agent.Rotation());
}
