#pragma once
// Three devices on one room service and one chat service, with the game's scenes, templates and component
// classes, entering the match level as the lobby's connection would.

#include <gtest/gtest.h>

#include <memory>

#include "chat/chat_window.h"
#include "match/hx_mp_local_player.h"
#include "platform/chat/chat_client.h"
#include "platform/chat/chat_service.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "scenes/game_scenes.h"
#include "scenes/match_scenes.h"
#include "tests/platform/room/room_fixture.h"

class MatchLevelTest : public RoomTest {
protected:
    // `latencyFrames`: the room service's one-way delay.
    explicit MatchLevelTest(int deviceCount = 3, int latencyFrames = 0)
        : RoomTest(deviceCount, WithLatency(latencyFrames)), devices(deviceCount) {
        const auto scenes = MakeGameScenes();
        for (const char* map : {"MPMap1", "MPMap2", "MPMap3"}) registry->Add(map, *scenes->Find(map));
        const auto templates = MakeGameTemplates();
        const auto types = MakeGameComponentTypes();
        ChatServiceSettings chatSettings;
        chatSettings.applicationIds = {Parlay::ChatWindow::APP_ID};
        chatService = std::make_shared<ChatService>(chatSettings);
        chatService->AttachTo(simulation.onAfterFrame);
        for (int i = 0; i < deviceCount; ++i) ChatClient::AttachTo(At(i), chatService);
        for (int i = 0; i < deviceCount; ++i) {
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

    int devices;
    std::shared_ptr<ChatService> chatService;

    // Device i's connection object with the match objects, and its spawn request.
    void EnterMatch(int i) {
        On(i, [] { EXPECT_TRUE(match_scenes::EnterMatch("Unnamed")); });
    }

    void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // All devices from the lobby into room "arena", device 0 creating it; each enters the match `apart`
    // seconds after the one before.
    void EnterOneAfterAnother(float apart) {
        for (int i = 0; i < devices; ++i) ToLobby(i);
        Create(0, "arena");
        EnterMatch(0);
        RunSeconds(apart);
        for (int i = 1; i < devices; ++i) {
            Join(i, "arena");
            EnterMatch(i);
            RunSeconds(apart);
        }
    }
    // Runs for `seconds` while device i's own soldier walks, so every frame's stream update goes out.
    void RunWalking(int i, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) {
            On(i, [] {
                Transform& body = hx_MPLocalPlayer::Instance()->GetTransform();
                body.SetPosition(body.Position() + Vector3(0.001f, 0.0f, 0.0f));
            });
            Run(1);
        }
    }
};
