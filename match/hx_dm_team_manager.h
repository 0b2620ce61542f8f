#pragma once
// The deathmatch team manager: its teams are deathmatch teams, each with a kill total.

#include "match/hx_mp_team_manager.h"

class hx_DMTeam;

class hx_DMTeamManager : public hx_MPTeamManager {
public:
    // The team at `teamNumber`, or null outside the list.
    hx_DMTeam* GetTeam(int teamNumber) const;

protected:
    void RebuildTeams() override;
};
