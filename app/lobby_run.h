#pragma once
// The lobby run: four devices in one simulation, sharing one room service, play through the online lobby
// as players would. One creates a locked room of 4 on the second map in region "eu"; two others see it
// with its count and lock and join, one after a wrong password; a device in "us" does not see it until it
// changes its region. Joining the room takes each of the three into the second map, where each is spawned
// on a team (its banner says which) and the level's room chat logs them in with their nicknames a second
// later: a few lines in the room's channel (one with an emoticon code, one with markup that shows as typed)
// and one private message, which opens a tab without focus for its reader. Then the creator leaves the
// match and the next player becomes master. Each device's screens, room list, room, banners, chat tabs and
// chat lines are printed whenever they change. Then five other devices take the waiting-room road
// (app/lobby_run_waiting_room.h).

#include <ostream>

struct LobbyRunOptions {
    unsigned seed = 1;
    int latencyFrames = 1;  // one-way, per hop; each device adds a little of its own
    double seconds = 27.0;  // simulated
};

// Returns 0 when every step went as a player would expect, 1 otherwise.
int RunLobby(const LobbyRunOptions& options, std::ostream& out);
