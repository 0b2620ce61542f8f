#pragma once
// Three devices on one room service and one chat service, with the game's scenes, templates and component
// classes, entering the match level as the lobby's connection would.

#include <gtest/gtest.h>

#include <memory>

#include "chat/chat_window.h"
#include "platform/chat/chat_client.h"
#include "platform/chat/chat_service.h"
#include "platform/engine/world.h"
#include "scenes/game_scenes.h"
#include "scenes/match_scenes.h"
#include "tests/platform/room/room_fixture.h"

class MatchLevelTest : public RoomTest {
protected:
    // `latencyFrames`: the room service's one-way delay.
    explicit MatchLevelTest(int latencyFrames = 0) : RoomTest(3, WithLatency(latencyFrames)) {
        const auto scenes = MakeGameScenes();
        for (const char* map : {"MPMap1", "MPMap2", "MPMap3"}) registry->Add(map, *scenes->Find(map));
        const auto templates = MakeGameTemplates();
        const auto types = MakeGameComponentTypes();
        ChatServiceSettings chatSettings;
        chatSettings.applicationIds = {Parlay::ChatWindow::APP_ID};
        chatService = std::make_shared<ChatService>(chatSettings);
        chatService->AttachTo(simulation.onAfterFrame);
        for (int i = 0; i < 3; ++i) ChatClient::AttachTo(At(i), chatService);
        for (int i = 0; i < 3; ++i) {
            On(i, [&] {
                World::Current().SetTemplates(templates);
                World::Current().SetComponentTypes(types);
            });
        }
    }

    static RoomServiceSettings WithLatency(int frames) {
        RoomServiceSettings settings = FastSecrets();
        settings.latencyFrames = frames;
        return settings;
    }

    std::shared_ptr<ChatService> chatService;

    // Device i's connection object with the match objects, and its spawn request.
    void EnterMatch(int i) {
        On(i, [] { EXPECT_TRUE(match_scenes::EnterMatch("Unnamed")); });
    }
    // Device 0 creates the room; each device enters the match once the one before is made, so the master
    // counts it when it picks the smallest team.
    void AllInTheMatch(const std::string& room = "arena") {
        for (int i = 0; i < 3; ++i) ToLobby(i);
        Create(0, room);
        EnterMatch(0);
        RunSeconds(6.0f);
        for (int i = 1; i < 3; ++i) {
            Join(i, room);
            EnterMatch(i);
            RunSeconds(6.0f);
        }
    }

    void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f + 0.5f)); }
};
