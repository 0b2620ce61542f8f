#pragma once
// The teams as the players read them: the team of a number. The team manager, above the players, answers
// it; a player finds it in the scene, so it never reaches up to the team manager.

class hx_MPTeam;

class hx_MPTeamList {
public:
    virtual ~hx_MPTeamList() = default;
    // The team at `teamNumber`; null for a number outside the list.
    virtual hx_MPTeam* TeamAt(int teamNumber) const = 0;
};
