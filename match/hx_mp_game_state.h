#pragma once
// The match state records the master sends: the full game state (phase, clock, every player's stats, the
// health of networked destructible objects, the taken pickups) and the partial state (named stats of named
// players), and their application on a receiving peer. Everything read from a peer is checked: a key or value
// of the wrong kind, a phase outside the enumeration or a clock that is not finite is refused with a log
// line.
//
// Layout: "Phase" int, "TimeLeft" and "Duration" floats; each actor number (above 0) with its stats table;
// minus a view id (below 0) with that object's health; "Pickups" a table of taken pickup ids. Pickups sit in
// their own table so a pickup id equal to an actor number cannot read as taken.

#include <string>
#include <vector>

#include "platform/core/value.h"

class hx_MPNetworkPlayer;

class hx_MPGameState {
public:
    static constexpr const char* PHASE = "Phase";
    static constexpr const char* TIME_LEFT = "TimeLeft";
    static constexpr const char* DURATION = "Duration";
    static constexpr const char* PICKUPS = "Pickups";

    // The full state, built on the master client; empty elsewhere.
    static ValueMap Assemble();
    // One table per id in order, with the stats named for all, or at the same position in `perPlayer`.
    static ValueMap AssemblePartial(const std::vector<int>& playerIDs, const std::vector<std::string>& stats);
    static ValueMap AssemblePartial(const std::vector<int>& playerIDs,
                                    const std::vector<std::vector<std::string>>& perPlayer);
    // The named stats of one player; a stat that gives nothing is left out and logged.
    static ValueMap ExtractPlayerStats(hx_MPNetworkPlayer& player, const std::vector<std::string>& stats);

    // Applies a full state received from the master: phase, clock, missing players, stats, objects, pickups.
    static void ApplyFull(const ValueMap& gameState);
    // Applies the stats tables to every registered player; a player missing from the table is logged.
    static void ApplyPlayers(const ValueMap& table);
};
