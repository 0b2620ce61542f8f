/*
 * Runs the base master's step first in each override, then sets the scoreboard's static flags: a
 * freeze shows the board and unhides the results window, an unfreeze does the reverse, and joining
 * clears both flags.
 */
#include "match/hx_dm_master.h"

#include "match/hx_dm_demo_score_board.h"

void hx_DMMaster::ReceiveFreeze() {
    hx_MPMaster::ReceiveFreeze();
    hx_DMDemoScoreBoard::SetShowScore(true);
    hx_DMDemoScoreBoard::SetHideEndScore(false);
    hx_DMDemoScoreBoard::ClearGuards();
}

void hx_DMMaster::ReceiveUnFreeze() {
    hx_MPMaster::ReceiveUnFreeze();
    hx_DMDemoScoreBoard::SetShowScore(false);
    hx_DMDemoScoreBoard::SetHideEndScore(true);
    hx_DMDemoScoreBoard::ClearGuards();
}

void hx_DMMaster::OnJoinedRoom() {
    hx_MPMaster::OnJoinedRoom();
    hx_DMDemoScoreBoard::SetShowScore(false);
    hx_DMDemoScoreBoard::SetHideEndScore(false);
}
