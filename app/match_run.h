#pragma once
// The match run: a few devices in one simulation, sharing one room service and one chat service, go through
// the lobby into one room, where each in turn brings the match objects onto its connection's object and asks
// the master to be spawned. They load the match level, are spawned with a team and play team deathmatch
// games: a driver per player (app/match_driver.h) walks it about, turns it to the nearest enemy in sight,
// fires and walks over pickups. Each device prints what its player sees (app/match_player_view.h). Once
// everyone is in, the devices must agree (checked ten times a second) on the match clock (within a frame,
// plus the service's travel) and the players present, and at the end of each game on the kill totals, the
// phase and the winner; a game must not end without a kill.
//   MatchRunOptions options{.players = 4, .seconds = 60.0, .gameLength = 25.0f, .pauseLength = 5.0f};
//   return RunMatch(options, std::cout);

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>

struct MatchRunOptions {
    unsigned seed = 1;
    int players = 6;            // devices, 2 to MAX_PLAYERS
    int latencyFrames = 1;      // one-way, per hop
    double seconds = 320.0;     // simulated: a game (the players arrive during it) and its pause
    float gameLength = 300.0f;  // the master's GameLength: seconds of a game
    float pauseLength = 20.0f;  // the master's PauseLength: seconds between two games
    static constexpr int MAX_PLAYERS = 10;
};

// The run in steps, for a caller that measures a part of it (the match benchmark).
class MatchSession {
public:
    // The options must be valid (RunMatch checks them).
    MatchSession(const MatchRunOptions& options, std::ostream& out);
    ~MatchSession();
    MatchSession(const MatchSession&) = delete;
    MatchSession& operator=(const MatchSession&) = delete;

    // Plays until every device's player is spawned, or until `limit` simulated seconds; true when all are.
    bool PlayUntilAllSpawned(double limit);
    // Plays on until `seconds` of simulated time.
    void PlayUntil(double seconds);
    double Now() const;
    // Frames stepped so far, summed over the devices.
    long long DeviceFrames() const;
    // What the run keeps that a long match could grow: the log histories of the devices and the two
    // services, the lines written to them, and the messages the room service holds.
    struct Footprint {
        size_t logBytes = 0;
        size_t logLines = 0;
        uint64_t linesWritten = 0;
        size_t roomServiceBytes = 0;
    };
    Footprint Held();
    // Prints each device's last state, XP and coins and the verdict; returns the exit code (0: all agreed).
    int Finish();

private:
    class Run;
    std::unique_ptr<Run> run;
};

// Returns 0 when every device got in, agreed throughout and every game that ended once all were in had a
// kill; 1 otherwise, and for options out of range (a line says which).
int RunMatch(const MatchRunOptions& options, std::ostream& out);
