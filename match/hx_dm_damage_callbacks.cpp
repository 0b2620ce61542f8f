#include "match/hx_dm_damage_callbacks.h"

#include <limits>
#include <string>
#include <vector>

#include "match/hx_dm_player_stats.h"
#include "match/hx_mp_master.h"
#include "match/hx_mp_network_player.h"
#include "platform/core/log.h"
#include "platform/fps/hx_hierarchy.h"

namespace {

hx_MPNetworkPlayer* PlayerOf(const Ref<Transform>& part) {
    return part ? hx_MPNetworkPlayer::Get(hx_Hierarchy::Root(*part)) : nullptr;
}

// One counter step through the stat table, so each change goes through the same setter a peer's value does;
// the counters stop at the ends of int rather than wrap.
void Step(hx_MPPlayerStats& stats, const char* stat, int delta) {
    const Value current = stats.Get(stat);
    const int* value = current.TryGet<int>();
    if (value == nullptr) return;
    if ((delta > 0 && *value == std::numeric_limits<int>::max()) ||
        (delta < 0 && *value == std::numeric_limits<int>::min()))
        return;
    stats.Set(stat, Value(*value + delta));
}

}  // namespace

void hx_DMDamageCallbacks::TransmitDamage(Ref<Transform> target, Ref<Transform> source, float damage) {
    if (!IsMasterClient()) return;
    hx_MPNetworkPlayer* victim = PlayerOf(target);
    if (victim == nullptr || victim->Health() > 0.0f) {
        hx_MPDamageCallbacks::TransmitDamage(target, source, damage);
        return;
    }
    // Down now. Only the hit that took the player from above zero scores; later hits on the body do not.
    if (!(damage > 0.0f) || !(victim->Health() + damage > 0.0f)) return;
    hx_MPNetworkPlayer* killer = PlayerOf(source);
    if (killer == nullptr) return;  // the environment: no score, no state, no kill message
    ScoreKill(*victim, *killer);
}

void hx_DMDamageCallbacks::ScoreKill(hx_MPNetworkPlayer& target, hx_MPNetworkPlayer& source) {
    hx_MPPlayerStats* targetStats = target.Stats();
    hx_MPPlayerStats* sourceStats = source.Stats();
    if (dynamic_cast<hx_DMPlayerStats*>(targetStats) == nullptr ||
        dynamic_cast<hx_DMPlayerStats*>(sourceStats) == nullptr) {
        Debug::LogWarning("hx_DMDamageCallbacks: a kill between players " + std::to_string(source.ID()) +
                          " and " + std::to_string(target.ID()) +
                          " is not scored: one of them carries no deathmatch stats.");
        return;
    }
    hx_MPMaster* master = hx_MPMaster::Instance();
    if (&target == &source) {
        Step(*targetStats, "Deaths", 1);
        Step(*targetStats, "Score", -1);
        if (master != nullptr)
            master->TransmitPlayerState({target.ID()}, std::vector<std::string>{"Deaths", "Score"});
    } else {
        if (source.TeamNumber != 0 && source.TeamNumber == target.TeamNumber) {
            Step(*sourceStats, "Score", -1);  // a team kill: the victim's stats stay
        } else {
            Step(*sourceStats, "Kills", 1);
            Step(*sourceStats, "Score", 1);
            Step(*targetStats, "Deaths", 1);
            Step(*targetStats, "Score", -1);
        }
        if (master != nullptr)
            master->TransmitPlayerState(
                {target.ID(), source.ID()},
                std::vector<std::vector<std::string>>{{"Deaths", "Score"}, {"Kills", "Score"}});
    }
    if (master != nullptr) master->TransmitWhoKilledWho(target.ID(), source.ID());
}
