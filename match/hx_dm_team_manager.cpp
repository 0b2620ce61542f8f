#include "match/hx_dm_team_manager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "match/hx_dm_player_stats.h"
#include "match/hx_dm_team.h"
#include "match/hx_mp_network_player.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"
#include "shell/score_manager.h"

namespace {

void Show(const Ref<GameObject>& holder, Text* hudText, int total) {
    Text* text = holder ? holder->GetComponentInChildren<Text>(true) : nullptr;
    // The HUD text is a copy of the holder's text, so when the holder has none the HUD keeps its
    // old value too.
    if (text == nullptr) return;
    text->text = std::to_string(total);
    if (hudText != nullptr) hudText->text = text->text;
}

}  // namespace

hx_DMTeam* hx_DMTeamManager::GetTeam(int teamNumber) const {
    if (teamNumber < 0 || static_cast<size_t>(teamNumber) >= Teams.size()) return nullptr;
    // The list is public: a record put in by hand, not through AddTeam, may be of the plain kind.
    return dynamic_cast<hx_DMTeam*>(Teams[static_cast<size_t>(teamNumber)].get());
}

std::unique_ptr<hx_MPTeam> hx_DMTeamManager::MakeTeam(const hx_MPTeam& team) const {
    // Same name, colour and type; a deathmatch team with a score of 0.
    return std::make_unique<hx_DMTeam>(team);
}

void hx_DMTeamManager::RefreshTeams() {
    for (size_t i = 0; i < Teams.size(); ++i) {
        if (hx_DMTeam* team = GetTeam(static_cast<int>(i))) team->Score = 0;
    }
    for (hx_MPNetworkPlayer* player : hx_MPNetworkPlayer::Players()) {
        hx_DMTeam* team = GetTeam(player->TeamNumber);
        const auto* stats = dynamic_cast<const hx_DMPlayerStats*>(player->Stats());
        if (team == nullptr || stats == nullptr) continue;
        // Kills are never negative (the stats refuse it), so only the top can overflow.
        team->Score = static_cast<int>(std::min<long long>(static_cast<long long>(team->Score) + stats->Kills,
                                                           std::numeric_limits<int>::max()));
    }
    const ScoreManager* scores = ScoreManager::InstanceSM.Get();
    const hx_DMTeam* bravo = GetTeam(TEAM_B);
    const hx_DMTeam* alpha = GetTeam(TEAM_A);
    teamB = bravo != nullptr ? bravo->Score : 0;
    teamA = alpha != nullptr ? alpha->Score : 0;
    Show(teamBText, scores != nullptr ? scores->teamRedText.Get() : nullptr, teamB);
    Show(teamAText, scores != nullptr ? scores->teamBlueText.Get() : nullptr, teamA);
    teamAwon = teamA >= teamB;
    teamBwon = teamB >= teamA;
}
