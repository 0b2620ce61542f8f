#pragma once
// The lobby run's waiting-room road: five devices open the waiting-room lobby, join one room by its name
// (the first creates it), pick teams (the fifth pick of a full team does nothing), wait out the countdown
// while the master fills the teams with bots, and load the match level together, where each is spawned
// once. Each device's screen is printed whenever it changes.

#include <ostream>
#include <string>
#include <vector>

struct LobbyRunOptions;

// The steps that did not go as a player would expect; empty when all did.
std::vector<std::string> RunWaitingRoom(const LobbyRunOptions& options, std::ostream& out);
