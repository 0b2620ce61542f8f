/*
 * Builds devices that share one content settings object, one room service and one chat service.
 * The constructor makes the content once; Add copies it, sets the name and seed, and attaches both
 * clients before it returns the device, which its caller then boots.
 */
#include "app/game_devices.h"

#include <utility>

#include "chat/chat_window.h"
#include "platform/chat/chat_client.h"
#include "platform/chat/chat_service.h"
#include "platform/room/room_client.h"
#include "platform/room/room_service.h"
#include "scenes/game_scenes.h"

GameDevices::GameDevices(Simulation& simulation_, std::shared_ptr<RoomService> rooms_,
                         std::shared_ptr<ChatService> chat_)
    : simulation(simulation_),
      rooms(std::move(rooms_)),
      chat(std::move(chat_)),
      shared(GameDeviceSettings("", 0)) {}

Device& GameDevices::Add(const std::string& name, unsigned seed) {
    // A copy, so that one device's name and seed never reach the next device through `shared`.
    DeviceSettings settings = shared;
    settings.name = name;
    settings.seed = seed;
    Device& device = simulation.AddDevice(settings);
    RoomClient::AttachTo(device, rooms);
    ChatClient::AttachTo(device, chat);
    return device;
}

DeviceSettings GameDeviceSettings(const std::string& name, unsigned seed) {
    DeviceSettings settings;
    settings.name = name;
    settings.seed = seed;
    settings.scenes = MakeGameScenes();
    settings.templates = MakeGameTemplates();  // the chat window's templates among them
    settings.componentTypes = MakeGameComponentTypes();
    return settings;
}

std::shared_ptr<ChatService> MakeGameChatService(Simulation& simulation, int latencyFrames) {
    ChatServiceSettings settings;
    settings.latencyFrames = latencyFrames;
    // The chat window's id is the single one accepted here, taken from the constant itself so that
    // the two can't drift apart.
    settings.applicationIds = {Parlay::ChatWindow::APP_ID};
    auto service = std::make_shared<ChatService>(settings);
    service->AttachTo(simulation.onAfterFrame);
    return service;
}
