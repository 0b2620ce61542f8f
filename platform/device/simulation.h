#pragma once
// Steps several devices frame by frame, in a fixed order, with the in-process services between frames.
// Each device is current while it steps, so callbacks of a service run inside the receiving device.

#include <memory>
#include <vector>

#include "platform/core/event.h"
#include "platform/device/device.h"

class Simulation {
public:
    Device& AddDevice(DeviceSettings settings);
    const std::vector<std::unique_ptr<Device>>& Devices() const { return devices; }
    Device& At(size_t index) { return *devices.at(index); }

    // One frame: every device steps once, then the services tick.
    void Step();
    void RunFrames(int frames);
    void RunFor(double seconds, double frameInterval = 1.0 / 60.0);
    long long FrameCount() const { return frames; }

    // Services that move messages between devices (the room and chat services) tick here.
    Event<long long> onAfterFrame;

private:
    std::vector<std::unique_ptr<Device>> devices;
    long long frames = 0;
};
