#pragma once
// Devices in one room with the same networked scene bodies on each (a view id below 1000, controlled by the
// master client), the framework's multiplayer flags set as the connection sets them, and stand-in players
// with an event handler and a trigger capsule, so the master can find a sender's player, its reach and its
// platform without any physics between the players and the bodies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/math_types.h"
#include "platform/engine/collider.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_player_event_handler.h"
#include "platform/room/room_client.h"
#include "platform/room/room_view.h"
#include "tests/match/match_room.h"

class BodiesTest : public MatchRoomTest, public ::testing::WithParamInterface<int> {
protected:
    static constexpr float PLAYER_HEIGHT = 2.0f;
    static constexpr float PLAYER_RADIUS = 0.4f;

    // Everyone in one room with the service's latency of GetParam() frames, the flags set on each.
    void EnterRoom() {
        service->SetLatencyFrames(GetParam());
        AllInARoom();
        SetFlags();
    }
    // As the connection does: multiplayer on, the master flag from the room.
    void SetFlags() {
        for (int i = 0; i < DeviceCount(); ++i) {
            On(i, [&] {
                hx_Gameplay::SetMultiplayer(true);
                hx_Gameplay::SetMaster(Client(i).IsMasterClient());
            });
        }
    }

    // On device i: a floating box body (no gravity) of `size` at `at` with the view `viewId` and a T.
    template <typename T>
    Ref<T> MakeBody(int i, int viewId, const Vector3& at, const Vector3& size = Vector3(1.0f)) {
        return On(i, [&] {
            World& world = World::Current();
            world.BeginConstruction();
            auto object = GameObject::Create("Body" + std::to_string(viewId));
            object->GetTransform().SetPosition(at);
            object->AddComponent<BoxCollider>(size);
            object->AddComponent<Rigidbody>()->SetUseGravity(false);
            object->AddComponent<RoomView>()->viewId = viewId;
            Ref<T> body(object->AddComponent<T>());
            world.EndConstruction();
            return body;
        });
    }
    template <typename T>
    std::vector<Ref<T>> MakeBodies(int viewId, const Vector3& at, const Vector3& size = Vector3(1.0f)) {
        std::vector<Ref<T>> made;
        for (int i = 0; i < DeviceCount(); ++i) made.push_back(MakeBody<T>(i, viewId, at, size));
        return made;
    }

    // On device i: the player of `actor` standing at `at`, with its event handler (whose Height value is
    // the reach of its pushes) and a trigger capsule as its collider.
    Ref<FakePlayer> MakeStandIn(int i, int actor, const Vector3& at) {
        return On(i, [&] {
            auto root = GameObject::Create("Player" + std::to_string(actor));
            root->GetTransform().SetPosition(at);
            root->AddComponent<RoomView>()->SetViewID(actor * RoomView::ACTOR_VIEW_BLOCK + 1);
            root->AddComponent<hx_PlayerEventHandler>();
            auto* capsule = root->AddComponent<CapsuleCollider>(PLAYER_RADIUS, PLAYER_HEIGHT);
            capsule->SetCenter(Vector3(0.0f, PLAYER_HEIGHT / 2, 0.0f));
            capsule->SetTrigger(true);
            Ref<FakePlayer> player(root->AddComponent<FakePlayer>());
            player->id = actor;
            return player;
        });
    }
};
