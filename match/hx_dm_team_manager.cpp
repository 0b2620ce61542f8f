#include "match/hx_dm_team_manager.h"

#include "match/hx_dm_team.h"

hx_DMTeam* hx_DMTeamManager::GetTeam(int teamNumber) const {
    if (teamNumber < 0 || static_cast<size_t>(teamNumber) >= Teams.size()) return nullptr;
    return static_cast<hx_DMTeam*>(Teams[static_cast<size_t>(teamNumber)].get());
}

void hx_DMTeamManager::RebuildTeams() {
    // Same order, names, colours and types; every record a deathmatch team with a score of 0.
    for (std::unique_ptr<hx_MPTeam>& team : Teams) team = std::make_unique<hx_DMTeam>(*team);
}
