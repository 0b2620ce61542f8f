#pragma once
// The main job's pack mode: one device loads the weapon pack's practice level and a driver plays it
// through the touch rig for a while, printing what the player sees.

#include <cstdint>
#include <ostream>

struct PackRunOptions {
    double seconds = 220.0;  // simulated seconds to run: the whole road once
    uint32_t seed = 1;       // the device's random seed and the driver's choices
};

// Returns the process exit code.
int RunPack(const PackRunOptions& options, std::ostream& out);
