#pragma once
// The deathmatch stat registry: the base stats and the kill counters the team rules score.

#include "match/hx_mp_player_stats.h"

class hx_DMPlayerStats : public hx_MPPlayerStats {
public:
    int Kills = 0;
    int Deaths = 0;
    int Score = 0;

    void InitStats() override;
    void FullReset() override;

protected:
    const char* ComponentName() const override { return "hx_DMPlayerStats"; }
};
