#pragma once
// Three devices on one room service and one chat service, with the game's scenes, templates and component
// classes, entering the match level as the lobby's connection would.

#include <gtest/gtest.h>

#include <memory>

#include "chat/chat_window.h"
#include "match/hx_mp_local_player.h"
#include "match/hx_mp_network_player.h"
#include "platform/chat/chat_client.h"
#include "platform/chat/chat_service.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/room/room_view.h"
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
            const bool walked = On(i, [] {
                hx_MPLocalPlayer* own = hx_MPLocalPlayer::Instance();
                if (own == nullptr) return false;
                Transform& body = own->GetTransform();
                body.SetPosition(body.Position() + Vector3(0.001f, 0.0f, 0.0f));
                return true;
            });
            ASSERT_TRUE(walked) << "device " << i << " has no own player to walk";
            Run(1);
        }
    }

    // Device i's copy of the player of device `owner`'s actor, found by its view id; null when there is none.
    hx_MPNetworkPlayer* PlayerOf(int i, int owner) {
        return On(i, [&]() -> hx_MPNetworkPlayer* {
            const Ref<RoomView> view =
                Client(i).FindView(Client(owner).LocalActor() * RoomView::ACTOR_VIEW_BLOCK + 1);
            return view ? view->GetComponent<hx_MPNetworkPlayer>() : nullptr;
        });
    }
    // Fails the test when a device lacks a player, or its own player, so what follows does not look into a
    // missing one: call it as ASSERT_NO_FATAL_FAILURE(AssertEveryPlayerEverywhere()).
    void AssertEveryPlayerEverywhere() {
        for (int i = 0; i < devices; ++i) {
            ASSERT_NE(On(i, [] { return hx_MPLocalPlayer::Instance(); }), nullptr) << "device " << i;
            for (int owner = 0; owner < devices; ++owner) {
                hx_MPNetworkPlayer* player = PlayerOf(i, owner);
                ASSERT_NE(player, nullptr) << "device " << i << " lacks the player of device " << owner;
                ASSERT_NE(On(i, [&] { return player->DamageHandler(); }), nullptr)
                    << "device " << i << ", the player of device " << owner;
            }
        }
    }
};
