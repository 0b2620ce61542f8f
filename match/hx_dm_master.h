#pragma once
// The deathmatch match master: the master the match object carries. The deathmatch rules extend its freeze,
// unfreeze and kill message (the scoreboard, the team totals).

#include "match/hx_mp_master.h"

class hx_DMMaster : public WithMessages<hx_DMMaster, hx_MPMaster> {
public:
    static MessageHandlers Handlers() { return {}; }
};
