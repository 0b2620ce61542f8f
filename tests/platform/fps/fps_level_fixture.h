#pragma once
// A device with the test level built and a local player standing at the origin, facing +z (north).

#include <gtest/gtest.h>

#include <memory>

#include "fps_test_level.h"

class FpsLevelTest : public ::testing::Test {
protected:
    FpsLevelTest();

    World& world() { return device.GetWorld(); }
    // Steps whole frames of 1/60 s.
    void Run(int frames);
    void RunSeconds(float seconds);
    // Another player from the template, at `position`.
    hx_FPPlayerEventHandler* SpawnPlayer(const Vector3& position) {
        return fps_test_level::SpawnPlayer(position);
    }

    Device device;
    DeviceScope scope;
    InputRig* rig = nullptr;
    hx_FPPlayerEventHandler* player = nullptr;
    Ref<GameObject> platform;
    Ref<GameObject> pickup;
};
