#pragma once
// A multi-device test's simulation with the ways its tests step it: code run as one of its devices, frames
// by seconds, and frames until a condition holds on a device.

#include <string>

#include "platform/device/simulation.h"
#include "platform/engine/world.h"

class SimulationSteps {
protected:
    template <typename Fn>
    auto On(int i, Fn&& body) {
        DeviceScope scope(simulation.At(static_cast<size_t>(i)));
        return body();
    }
    void RunSeconds(double seconds) { simulation.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Steps until `done` holds on device i, at most `seconds`; false when it never does.
    template <typename Fn>
    bool RunUntil(int i, Fn&& done, double seconds = 5.0) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (On(i, done)) return true;
            simulation.RunFrames(1);
        }
        return false;
    }
    static std::string ActiveScene() { return World::Current().Scenes().ActiveScene().name; }

    Simulation simulation;
};
