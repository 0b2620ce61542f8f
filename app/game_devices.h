#pragma once
// The devices of a multi-device run: each gets the game's scenes, templates and component classes (made
// once and shared), a client of the run's room service and one of its chat service.

#include <memory>
#include <string>

#include "platform/device/simulation.h"

class ChatService;
class RoomService;

// A device of the game: its scenes, templates and component classes, with this name and seed.
DeviceSettings GameDeviceSettings(const std::string& name, unsigned seed);

// The chat service a run's devices log in to: the game's chat window's application id, the given latency,
// stepped after each frame of the simulation.
std::shared_ptr<ChatService> MakeGameChatService(Simulation& simulation, int latencyFrames);

class GameDevices {
public:
    GameDevices(Simulation& simulation, std::shared_ptr<RoomService> rooms,
                std::shared_ptr<ChatService> chat);

    Device& Add(const std::string& name, unsigned seed);

private:
    Simulation& simulation;
    std::shared_ptr<RoomService> rooms;
    std::shared_ptr<ChatService> chat;
    DeviceSettings shared;  // the game's content, as each device gets it
};
