#pragma once
// The game's main job: one device booted through the splash and sign-in scenes to the menu and played on
// for a while, headless, printing what the player sees.

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/player_view.h"

struct MainJobOptions {
    std::filesystem::path profileDir;  // empty: a fresh profile for this run only
    double seconds = 8.0;              // simulated seconds to run
    bool acceptTerms = false;          // store the terms as accepted before the run (silent sign-in)
    unsigned seed = 1;
    bool signInSucceeds = true;  // what the game-services platform answers to a sign-in
    bool adsLoad = true;         // whether the ad service fills every ad request
    std::string timeHost;        // the network time server; empty: no time query leaves the machine
    uint16_t timePort = 123;
    bool ownTimeServer = false;  // answer the time query from a server of the run's own on loopback
    bool gyroscope = false;      // the device has a gyroscope
    int coins = -1;              // stored as the player's coins before the run; below 0: left as it is
    PlayerScript player;
};

// Returns the process exit code.
int RunMainJob(const MainJobOptions& options, std::ostream& out);

class DeviceContext;
// The errors the device logged during a run, under "errors logged:"; nothing when there were none.
void PrintLoggedErrors(DeviceContext& device, std::ostream& out);
