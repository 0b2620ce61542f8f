/*
 * Steps the devices in the order they were added, passing over ended ones, then raises
 * onAfterFrame with the frame number, 1 for the first.
 */
#include "platform/device/simulation.h"

#include <cmath>

Device& Simulation::AddDevice(DeviceSettings settings) {
    devices.push_back(std::make_unique<Device>(std::move(settings)));
    return *devices.back();
}

void Simulation::Step() {
    ++frames;
    for (const auto& device : devices) {
        if (!device->Ended()) device->Step();
    }
    onAfterFrame.Invoke(frames);
}

void Simulation::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Step();
}

void Simulation::RunFor(double seconds, double frameInterval) {
    // Rounds to whole frames: 0.5 seconds at 1/60 gives 30.
    const int count = static_cast<int>(std::lround(seconds / frameInterval));
    RunFrames(count);
}
