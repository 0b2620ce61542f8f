#pragma once
// The match run: a few devices in one simulation, sharing one room service and one chat service, go through
// the lobby into one room, where each in turn brings the match objects onto its connection's object and asks
// the master to be spawned. They load the match level, are spawned with a team and play on: a simple driver
// walks each player forward while turning, and holds the trigger while another player stands in front of it.
// Joins, spawns, phase changes and the start of each burst are printed. Every frame, once everyone is in,
// the devices must agree on the match phase, its clock (within a frame, plus the service's travel) and the
// players present.

#include <ostream>

struct MatchRunOptions {
    unsigned seed = 1;
    int players = 4;        // devices, 2 to MAX_PLAYERS
    int latencyFrames = 1;  // one-way, per hop
    double seconds = 30.0;  // simulated
    static constexpr int MAX_PLAYERS = 10;
};

// Returns 0 when every device got in and they agreed throughout, 1 otherwise (also for a bad player count).
int RunMatch(const MatchRunOptions& options, std::ostream& out);
