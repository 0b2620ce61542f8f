/*
 * Turns the running match into one key-value table on the master client and writes such a table
 * back into the match on a peer that receives it. Assemble and ApplyFull are the two ends and must
 * agree on every key and value type: text keys for phase, clock and pickups, positive numbers for
 * players, negative numbers for networked objects. The partial builders make the player entries
 * alone, through ExtractPlayerStats, and ApplyPlayers reads those the same way as the ones in a
 * full state. No match data is held here; it is read from and written to the match, clock, player,
 * damage and pickup classes.
 */
#include "match/hx_mp_game_state.h"

#include <cmath>

#include "match/hx_mp_clock.h"
#include "match/hx_mp_damage_callbacks.h"
#include "match/hx_mp_match_state.h"
#include "match/hx_mp_network_player.h"
#include "match/hx_mp_pickup_manager.h"
#include "match/hx_mp_player_spawner.h"
#include "match/hx_mp_player_stats.h"
#include "match/hx_mp_team_manager.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/room/room_client.h"

namespace {
// Without a current client the answer is false, so a scene with no connection builds empty tables.
bool OnMasterClient() {
    const RoomClient* client = RoomClient::Current();
    return client != nullptr && client->IsMasterClient();
}

void Refuse(const std::string& what, const Value& value) {
    Debug::LogWarning("Warning (hx_MPMaster) refused " + what + " = " + Clipped(value.ToString()) +
                      " from the game state.");
}

// The phase and the clock of a received state; each is taken only when it is sound.
void ApplyPhaseAndClock(const ValueMap& state) {
    // A missing phase leaves the current one in place without a log line; only a phase that is
    // present but unsound is refused.
    auto phase = state.find(hx_MPGameState::PHASE);
    if (phase != state.end()) {
        const int* number = phase->second.TryGet<int>();
        // The range is tested before the cast, so no number outside the enumeration becomes a
        // GamePhase. COUNT itself is refused too.
        if (number != nullptr && *number >= 0 &&
            *number < static_cast<int>(hx_MPMatchState::GamePhase::COUNT)) {
            hx_MPMatchState::SetPhase(static_cast<hx_MPMatchState::GamePhase>(*number));
        } else {
            Refuse(hx_MPGameState::PHASE, phase->second);
        }
    }
    auto left = state.find(hx_MPGameState::TIME_LEFT);
    auto duration = state.find(hx_MPGameState::DURATION);
    // The clock is set from both values together, so one without the other changes nothing.
    if (left == state.end() || duration == state.end()) return;
    const float* l = left->second.TryGet<float>();
    const float* d = duration->second.TryGet<float>();
    // The pointers are tested before they are read, since a value of another type gives null. Time
    // left may be negative but the duration may not: -0.5 of 300 is taken, 10 of -1 is refused.
    if (l == nullptr || d == nullptr || !std::isfinite(*l) || !std::isfinite(*d) || *d < 0.0f) {
        Refuse("the clock", Value(ValueArray{left->second, duration->second}));
        return;
    }
    hx_MPClock::Set(*l, *d);
}
}  // namespace

ValueMap hx_MPGameState::Assemble() {
    if (!OnMasterClient()) return {};
    hx_MPPlayerStats::EraseStats();  // every player's table is built afresh
    hx_MPNetworkPlayer::RefreshPlayers();
    ValueMap state;
    state.insert_or_assign(PHASE, Value(static_cast<int>(hx_MPMatchState::Phase())));
    state.insert_or_assign(TIME_LEFT, Value(hx_MPClock::TimeLeft()));
    state.insert_or_assign(DURATION, Value(hx_MPClock::Duration()));
    for (hx_MPNetworkPlayer* player : hx_MPNetworkPlayer::Players()) {
        hx_MPPlayerStats* stats = player->Stats();
        // Ids of 0 and below are kept out because negative keys belong to objects: a player with
        // id -7 would take the place of the object with view id 7.
        if (stats == nullptr || player->ID() <= 0) continue;
        state.insert_or_assign(player->ID(), Value(stats->All()));
    }
    for (const hx_MPDamageCallbacks::NetworkedObject& object : hx_MPDamageCallbacks::NetworkedObjects()) {
        // View id 12 is stored under -12, and ApplyFull negates the id again to find it. When two
        // objects share a view id, emplace keeps the first one's health.
        state.emplace(-object.viewID, Value(object.handler->CurrentHealth));
    }
    ValueMap taken;
    if (const hx_MPPickupManager* pickups = hx_MPPickupManager::Instance()) {
        for (const hx_MPPickupManager::PickupState& p : pickups->PickupStates()) {
            // Only the key carries meaning. ApplyFull asks whether the id is present and does not
            // read the false.
            if (p.taken) taken.emplace(p.id, Value(false));
        }
    }
    state.insert_or_assign(PICKUPS, Value(std::move(taken)));
    return state;
}

// Off the master the table comes back empty. A player without a stats registry gives an empty
// value for every name, so each name is logged and left out.
ValueMap hx_MPGameState::ExtractPlayerStats(hx_MPNetworkPlayer& player,
                                            const std::vector<std::string>& stats) {
    ValueMap table;
    if (!OnMasterClient()) return table;
    hx_MPPlayerStats* registry = player.Stats();
    for (const std::string& name : stats) {
        Value value = registry != nullptr ? registry->Get(name) : Value();
        if (value.IsNone()) {
            Debug::LogError("Error: (hx_MPMaster) Player stat '" + Clipped(name) +
                            "' could not be retrieved from player " + std::to_string(player.ID()) + ".");
            continue;
        }
        table.insert_or_assign(name, std::move(value));
    }
    return table;
}

// Repeats one list of names for every id: two ids with the list {"Health"} become two lists of
// {"Health"}.
ValueMap hx_MPGameState::AssemblePartial(const std::vector<int>& playerIDs,
                                         const std::vector<std::string>& stats) {
    return AssemblePartial(playerIDs, std::vector<std::vector<std::string>>(playerIDs.size(), stats));
}

ValueMap hx_MPGameState::AssemblePartial(const std::vector<int>& playerIDs,
                                         const std::vector<std::vector<std::string>>& perPlayer) {
    ValueMap partial;
    // The shorter list ends the loop: three ids with two lists of names leave the third id out.
    for (size_t i = 0; i < playerIDs.size() && i < perPlayer.size(); ++i) {
        const int id = playerIDs[i];
        // The first occurrence wins, and the names listed for a repeated id are not merged into
        // it.
        if (partial.contains(id)) {
            Debug::LogWarning(
                "Warning (hx_MPMaster) Trying to add same player twice to a partial game state (not "
                "good). Duplicates will be ignored.");
            continue;
        }
        hx_MPNetworkPlayer* player = hx_MPNetworkPlayer::Get(id);
        if (player == nullptr) continue;
        partial.insert_or_assign(id, Value(ExtractPlayerStats(*player, perPlayer[i])));
    }
    return partial;
}

// Walks the registered players, not the table, so an entry for an unregistered id is passed over.
void hx_MPGameState::ApplyPlayers(const ValueMap& table) {
    for (hx_MPNetworkPlayer* player : hx_MPNetworkPlayer::Players()) {
        auto found = table.find(player->ID());
        const ValueMap* stats = found != table.end() ? found->second.TryGet<ValueMap>() : nullptr;
        hx_MPPlayerStats* registry = player->Stats();
        if (stats == nullptr || registry == nullptr) {
            Debug::Log("Failed to extract player " + std::to_string(player->ID()) + " stats from gamestate");
            continue;
        }
        registry->SetFromHashtable(*stats);
    }
    // Runs once after the loop, when every table that could be applied has been.
    if (hx_MPTeamManager* teams = hx_MPTeamManager::Instance()) teams->RefreshTeams();
}

void hx_MPGameState::ApplyFull(const ValueMap& state) {
    ApplyPhaseAndClock(state);
    // Must come before ApplyPlayers, which reaches registered players only.
    if (hx_MPPlayerSpawner* spawner = hx_MPPlayerSpawner::Instance())
        spawner->InstantiateMissingPlayerTemplates(state);
    ApplyPlayers(state);
    auto pickups = state.find(PICKUPS);
    const ValueMap* taken = pickups != state.end() ? pickups->second.TryGet<ValueMap>() : nullptr;
    for (const hx_MPDamageCallbacks::NetworkedObject& object : hx_MPDamageCallbacks::NetworkedObjects()) {
        auto found = state.find(-object.viewID);
        const float* health = found != state.end() ? found->second.TryGet<float>() : nullptr;
        // NaN has to be refused here, because it would fail the comparison with zero below and
        // leave the object active with a meaningless health.
        if (health == nullptr || !std::isfinite(*health)) {
            Debug::Log("Failed to extract health of damage handler " + std::to_string(object.viewID) +
                       " from gamestate");
            continue;
        }
        object.handler->CurrentHealth = *health;
        // A destroyed object is put away; one still standing is never brought back here.
        if (*health <= 0.0f) object.handler->GetGameObject().SetActive(false);
    }
    hx_MPPickupManager* manager = hx_MPPickupManager::Instance();
    // Without a usable pickup table, or without a manager, the pickups stay as they are.
    if (taken == nullptr || manager == nullptr) return;
    for (const hx_MPPickupManager::PickupState& p : manager->PickupStates()) {
        if (taken->contains(p.id)) manager->HidePickup(p.id);
    }
}
