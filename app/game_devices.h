#pragma once
// The devices of a multi-device run: each gets the game's scenes, templates and component classes (made
// once and shared), a client of the run's room service and one of its chat service.

#include <memory>
#include <string>

#include "platform/device/simulation.h"

class ChatService;
class RoomService;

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
