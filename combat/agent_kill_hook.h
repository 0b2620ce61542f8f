#pragma once
// The game's hooks in an enemy agent's life, held by the agent: when it wakes, the pickups of the weapons
// the player owns (weapons 1 and 8, and each weapon whose "Weapon"+k the shop stored as 1); when it dies,
// 100 XP and one point for the player's team (every agent's death counts, allied ones too) and its coin
// pickup; and, for an agent a spawner made, after the spawner's own step, the pickup of one of those owned
// weapons chosen at random. The list of owned weapons grows with what is owned, whatever its editor size.

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"

class Transform;

class AgentKillHook {
public:
    static constexpr int KILL_SCORE = 100;

    ObjectTemplate coinPickup;                  // none: no coins
    Ref<GameObject> moneyPickup;                // the coins it left
    std::vector<ObjectTemplate> pickupWeapons;  // weapon k's pickup at k - 1
    std::vector<ObjectTemplate> activeWeapons;  // the owned ones, filled when the agent wakes
    int n = 0;                                  // how many activeWeapons holds

    // When the agent wakes, after the package's own steps.
    void OnWake();
    // The kill hook, when the agent's enabled script dies: the score, then the coins at the agent's pose.
    void OnKilled(const Transform& agent);
    // For an agent a spawner made, after the spawner's agent-died step: one owned weapon at the agent's
    // pose, or none when no weapon is owned. Agents placed in the level never call it.
    Ref<GameObject> DropWeapon(const Transform& agent) const;
};
