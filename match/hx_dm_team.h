#pragma once
// A deathmatch team: a team with its kill total.

#include "match/hx_mp_team.h"

class hx_DMTeam : public hx_MPTeam {
public:
    hx_DMTeam() = default;
    explicit hx_DMTeam(const hx_MPTeam& team) : hx_MPTeam(team) {}

    int Score = 0;  // kills of its members
};
