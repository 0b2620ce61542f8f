#pragma once
// The deathmatch team manager: its teams are deathmatch teams, each with a kill total. RefreshTeams adds up
// the registered players' kills per team, shows the totals of team 1 and team 2 in its own texts and in the
// score manager's HUD texts, and sets the win flags (equal totals: both teams won).

#include "match/hx_mp_team_manager.h"
#include "platform/core/object.h"

class GameObject;
class hx_DMTeam;

class hx_DMTeamManager : public hx_MPTeamManager {
public:
    static constexpr int TEAM_B = 1;  // "BRAVO": teamB, the score manager's red text
    static constexpr int TEAM_A = 2;  // "ALPHA": teamA, the score manager's blue text

    Ref<GameObject> teamAText;  // holds, in itself or below, the text of team 2's total
    Ref<GameObject> teamBText;  // the same for team 1

    // The team at `teamNumber`, or null outside the list.
    hx_DMTeam* GetTeam(int teamNumber) const;

    // Team totals count kills only. A player whose team number is outside the list, or who carries no
    // deathmatch stats, adds nothing; a team the list lacks totals 0.
    void RefreshTeams() override;

protected:
    std::unique_ptr<hx_MPTeam> MakeTeam(const hx_MPTeam& team) const override;
};
