#pragma once
// One frame of a simulation's devices with one of them timed: every device steps in order, then the services
// tick, as Simulation::Step runs it; the measured device's own step is what a frame costs that device.

#include <chrono>
#include <cstddef>

#include "platform/device/device.h"
#include "platform/device/simulation.h"

// `tick` numbers the services' tick; the seconds device `measured` took for its step.
inline double TimedFrame(Simulation& simulation, size_t measured, long long tick) {
    double seconds = 0.0;
    for (size_t i = 0; i < simulation.Devices().size(); ++i) {
        Device& device = simulation.At(i);
        if (i != measured) {
            device.Step();
            continue;
        }
        const auto start = std::chrono::steady_clock::now();
        device.Step();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    simulation.onAfterFrame.Invoke(tick);
    return seconds;
}
