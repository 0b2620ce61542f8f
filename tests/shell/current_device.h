#pragma once
// One device at a time for a test, current while it lives; Reset replaces it with a fresh device on a fresh
// profile with its store opened, so each case of a table starts clean.

#include <memory>
#include <string>

#include "platform/device/device.h"
#include "shell/game_store.h"

class CurrentDevice {
public:
    explicit CurrentDevice(std::string deviceName) : name(std::move(deviceName)) { Reset(); }
    ~CurrentDevice() { scope.reset(); }
    CurrentDevice(const CurrentDevice&) = delete;
    CurrentDevice& operator=(const CurrentDevice&) = delete;

    Device& Reset() {
        scope.reset();
        DeviceSettings settings;
        settings.name = name;
        device = std::make_unique<Device>(settings);
        scope = std::make_unique<DeviceScope>(*device);
        GameStore::Init();
        return *device;
    }

    Device& operator*() const { return *device; }
    Device* operator->() const { return device.get(); }

private:
    std::string name;
    std::unique_ptr<Device> device;
    std::unique_ptr<DeviceScope> scope;
};
