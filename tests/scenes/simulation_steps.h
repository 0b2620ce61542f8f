#pragma once
// A multi-device test's simulation with the ways its tests step it: code run as one of its devices, frames
// by seconds, and frames until a condition holds on a device.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/chat/chat_client.h"
#include "platform/chat/chat_service.h"
#include "platform/device/simulation.h"
#include "platform/engine/world.h"
#include "platform/room/room_client.h"
#include "platform/room/room_service.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"
#include "tests/scenes/scene_fixture.h"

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
    // A game device on the run's room and chat services, its nickname and the fixed "eu" region stored.
    // It is left current, so the caller can load its first scene.
    Device& AddOnlineDevice(const std::string& nick, uint32_t seed, const std::shared_ptr<RoomService>& rooms,
                            const std::shared_ptr<ChatService>& chat) {
        DeviceSettings settings = GameDeviceSettings(nick);
        settings.seed = seed;
        Device& device = simulation.AddDevice(settings);
        RoomClient::AttachTo(device, rooms);
        ChatClient::AttachTo(device, chat);
        DeviceScope scope(device);
        GameStore::Init();
        SecurePrefs::SetString(ConstanteMoje::PLAYER_NAME, nick);
        SecurePrefs::SetString(ConstanteMoje::FIXED_REGION, "eu");
        SecurePrefs::Save();
        return device;
    }
    static std::string ActiveScene() { return World::Current().Scenes().ActiveScene().name; }

    Simulation simulation;
};
