#pragma once
// The teams of a match level. "NoTeam" is inserted at index 0 when the manager wakes, so the editor's teams
// are numbers 1, 2 and so on; every lookup by number checks it against the list. Newcomers are placed in the
// smallest team.

#include <memory>
#include <string>
#include <vector>

#include "match/hx_mp_team.h"
#include "match/hx_mp_team_list.h"
#include "platform/engine/behaviour.h"

// As the players' hx_MPTeamList it answers TeamAt.
class hx_MPTeamManager : public Behaviour, public hx_MPTeamList {
public:
    static constexpr const char* NO_TEAM = "NoTeam";

    std::vector<std::unique_ptr<hx_MPTeam>> Teams;  // editor-set, then "NoTeam" first
    int teamA = 0;                                  // kill total of team 2
    int teamB = 0;                                  // kill total of team 1
    bool teamAwon = false;
    bool teamBwon = false;

    // The first team manager of the scene (cached while it lives), or null.
    static hx_MPTeamManager* Instance();
    static bool Exists() { return Instance() != nullptr; }
    // The team's name; empty for a number outside the list.
    static std::string GetTeamName(int teamNumber);
    static bool IsValidTeamNumber(int teamNumber);
    hx_MPTeam* TeamAt(int teamNumber) const override;

    // The editor's way to add a team.
    hx_MPTeam& AddTeam(std::string teamName, Color color, std::string playerType = "");

    // Awake rather than Start: the level-loaded step that places the lone creator may run before Start, and
    // it must already see "NoTeam" at index 0.
    void Awake() override;

    // Asset name of the team's player type: the spawner's default below 1, "" for a number outside the list.
    virtual std::string GetTeamPlayerType(int teamNumber) const;
    std::string GetTeamPlayerTypeName(int teamNumber) const { return GetTeamPlayerType(teamNumber); }
    // Kill totals and win flags; the deathmatch manager fills them.
    virtual void RefreshTeams() {}
    // A newcomer's team: the team with the fewest registered players, a tie going to the later team; at
    // random among the playing teams while nobody is registered. 0 when there is no playing team.
    virtual int GetSmallestTeam() const;
    // Registered players whose team number is `teamNumber`.
    virtual int GetTeamSize(int teamNumber) const;

protected:
    // A team record of the variant's kind, copied from `team`; the base makes a plain team. Every record in
    // the list, the editor's and those added later, is made here.
    virtual std::unique_ptr<hx_MPTeam> MakeTeam(const hx_MPTeam& team) const;
    // Rebuilds the list with the variant's team records.
    void RebuildTeams();

private:
    bool started = false;
};
