#pragma once
// The deathmatch match master: the master the match object carries. Its freeze at a game's end puts the
// scoreboard up and its unfreeze takes it down, each time clearing the board's once-a-pause guards, so every
// pause pays its bonus and fills its rows once. The kill message is the base's, which refreshes the team
// totals; every one of these calls is accepted from the master client only (the rule on the base's entries).

#include "match/hx_mp_master.h"

class hx_DMMaster : public WithMessages<hx_DMMaster, hx_MPMaster> {
public:
    void ReceiveFreeze() override;
    void ReceiveUnFreeze() override;
    // A new room starts with the board down, whatever the last match left.
    void OnJoinedRoom() override;

    static MessageHandlers Handlers() { return {}; }
};
