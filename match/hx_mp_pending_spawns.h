#pragma once
// What the team manager counts beside the registered players: those told their team and not made yet, and
// the type of a team without its own. The spawner, above the players and the teams, answers it; the team
// manager finds it in the scene, so it never reaches up to the spawner.

#include <string>

class hx_MPPendingSpawns {
public:
    virtual ~hx_MPPendingSpawns() = default;
    virtual bool HasPendingSpawns() const = 0;
    virtual int PendingTeamSize(int teamNumber) const = 0;
    virtual std::string DefaultPlayerTypeName() const = 0;
};
