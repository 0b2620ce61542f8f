#pragma once
// The marker on a player's hierarchy that tells the local player, a remote player's copy and a
// computer-controlled agent apart. The framework's body animators read it when they wake (through the rule
// FrameworkAdditions installs), and so decide whether their player is the local first-person one.

#include "platform/engine/behaviour.h"

class Transform;

class FindPlayerClass : public Behaviour {
public:
    enum class PlayerTypes { LOCAL = 0, REMOTE = 1, AI = 2 };

    PlayerTypes playerType = PlayerTypes::LOCAL;

    PlayerTypes PlayerType() const { return playerType; }
    // The marker of the hierarchy `t` belongs to (its root or anything below it, active or not); null
    // when it carries none.
    static const FindPlayerClass* Of(const Transform& t);
    // Whether that hierarchy is marked LOCAL.
    static bool IsLocal(const Transform& t);
};
