#pragma once
// One frame of a simulation's devices with one of them timed: every device steps in order, then the services
// tick, as Simulation::Step runs it; the measured device's own step is what a frame costs that device. The
// step is timed on the thread's own CPU clock, so a machine shared with other work does not count the time
// the thread waited for a core (on an idle core the two agree).

#include <time.h>

#include <cstddef>

#include "platform/device/device.h"
#include "platform/device/simulation.h"

inline double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// `tick` numbers the services' tick; the seconds device `measured` took for its step.
inline double TimedFrame(Simulation& simulation, size_t measured, long long tick) {
    double seconds = 0.0;
    for (size_t i = 0; i < simulation.Devices().size(); ++i) {
        Device& device = simulation.At(i);
        if (i != measured) {
            device.Step();
            continue;
        }
        const double start = ThreadCpuSeconds();
        device.Step();
        seconds = ThreadCpuSeconds() - start;
    }
    simulation.onAfterFrame.Invoke(tick);
    return seconds;
}
