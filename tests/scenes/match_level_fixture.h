#pragma once
// Three devices on one room service and one chat service, with the game's own scenes, templates and
// component classes, entering the match level as the lobby would bring them there.

#include <memory>
#include <string>

#include "chat/chat_window.h"
#include "platform/chat/chat_client.h"
#include "platform/chat/chat_service.h"
#include "platform/engine/world.h"
#include "scenes/game_scenes.h"
#include "scenes/match_scenes.h"
#include "tests/platform/room/room_fixture.h"

class MatchLevelTest : public RoomTest {
protected:
    MatchLevelTest() : RoomTest(3) {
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

    std::shared_ptr<ChatService> chatService;

    // Device i's connection object with the match objects, and its spawn request.
    void EnterMatch(int i) {
        On(i, [] { EXPECT_TRUE(match_scenes::EnterMatch("Unnamed")); });
    }

    void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Device 0 creates the room and every device enters the match. Each arrives once the one before is made,
    // so the master counts it when it picks the smallest team.
    void EnterOneAfterTheOther(const std::string& room = "arena") {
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
};
