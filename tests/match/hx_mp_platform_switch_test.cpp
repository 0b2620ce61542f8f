// Switches and moving platforms on three devices in one room, with a latency of 0 and of several frames:
// a client's use of a switch and its player entering a platform reach the master as requests, and the
// master acts on them only for a sender whose player stands within reach; the master's own and an offline
// device's uses send nothing, and a request the master would make of itself is dropped.

#include "match/hx_mp_platform_switch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/hx_mp_body_calls.h"
#include "match/hx_mp_moving_platform.h"
#include "platform/engine/rigidbody.h"
#include "platform/fps/hx_interactable.h"
#include "platform/fps/hx_moving_platform.h"
#include "tests/match/match_bodies.h"

namespace {

using namespace hx_MPBodyCalls;

constexpr int SWITCH_VIEW = 60;
constexpr int PLATFORM_VIEW = 61;
const Vector3 SWITCH_AT(0.0f, 1.0f, 0.0f);

// The switch's interactable: records for whom it was tried.
class RecordingSwitch : public hx_Interactable {
public:
    std::vector<std::string> triedFor;  // the trying player's object
    bool TryInteract(hx_PlayerEventHandler& player) override {
        triedFor.push_back(player.GetGameObject().GetName());
        return true;
    }
};

// Beside the switch, without the switch's rule: every request that reached this device, by sender.
class RequestLog : public WithMessages<RequestLog, Behaviour> {
public:
    std::vector<int> senders;
    void RequestInteraction(const MessageInfo& info) { senders.push_back(info.senderActor); }
    static MessageHandlers Handlers() {
        return {Handler(REQUEST_INTERACTION, &RequestLog::RequestInteraction).From(RemoteSender::ANYONE)};
    }
};

struct Switch {
    Ref<hx_MPPlatformSwitch> net;
    Ref<RecordingSwitch> interactable;
    Ref<RequestLog> requests;
};

class SwitchTest : public BodiesTest {
protected:
    void SetUp() override {
        EnterRoom();
        for (int i = 0; i < DeviceCount(); ++i) {
            sw.push_back(On(i, [&] {
                World& world = World::Current();
                world.BeginConstruction();
                auto object = GameObject::Create("Switch");
                object->GetTransform().SetPosition(SWITCH_AT);
                object->AddComponent<BoxCollider>(Vector3(0.5f))->SetTrigger(true);
                object->AddComponent<RoomView>()->viewId = SWITCH_VIEW;
                Switch made{object->AddComponent<hx_MPPlatformSwitch>(),
                            object->AddComponent<RecordingSwitch>(), object->AddComponent<RequestLog>()};
                world.EndConstruction();
                return made;
            }));
        }
        Run(5);
    }
    void Use(int i) {
        On(i, [&] { sw[static_cast<size_t>(i)].net->GetGameObject().SendMessage(CLIENT_TRY_INTERACT); });
    }
    void Arrive() { Run(2 * GetParam() + 3); }

    std::vector<Switch> sw;
};

TEST_P(SwitchTest, TheMasterUsesTheSwitchOnlyForASenderWhosePlayerIsNear) {
    struct Case {
        const char* name;
        bool hasPlayer;
        Vector3 playerAt;
        bool used;
    };
    const Case cases[] = {
        {"beside the switch", true, SWITCH_AT + Vector3(1.5f, -1.0f, 0.0f), true},
        {"just out of reach", true, SWITCH_AT + Vector3(3.0f, -1.0f, 0.0f), false},
        {"far away", true, SWITCH_AT + Vector3(20.0f, -1.0f, 0.0f), false},
        {"no player of the sender", false, Vector3(0.0f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<FakePlayer> player;
        if (c.hasPlayer) player = MakeStandIn(0, Actor(1), c.playerAt);
        sw[0].interactable->triedFor.clear();
        sw[0].requests->senders.clear();
        Use(1);
        Arrive();
        EXPECT_EQ(sw[0].requests->senders, std::vector<int>{Actor(1)});  // it was asked every time
        EXPECT_EQ(sw[0].interactable->triedFor.size(), c.used ? 1u : 0u);
        if (c.used && !sw[0].interactable->triedFor.empty()) {
            EXPECT_EQ(sw[0].interactable->triedFor.front(), "Player" + std::to_string(Actor(1)));
        }
        if (player) On(0, [&] { World::Current().DestroyImmediate(&player->GetGameObject()); });
    }
    // The clients' interactables are never used for anyone.
    EXPECT_TRUE(sw[1].interactable->triedFor.empty());
    EXPECT_TRUE(sw[2].interactable->triedFor.empty());
}

TEST_P(SwitchTest, TheMastersAndAnOfflineDevicesUsesSendNothingAndTheMastersOwnRequestIsDropped) {
    MakeStandIn(0, Actor(0), SWITCH_AT + Vector3(1.0f, -1.0f, 0.0f));
    On(2, [] { hx_Gameplay::SetMultiplayer(false); });
    Use(0);
    Use(2);
    Arrive();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(sw[static_cast<size_t>(i)].requests->senders.empty()) << i;
    On(0, [&] { sw[0].net->GetComponent<RoomView>()->RPC(REQUEST_INTERACTION, RpcTarget::MASTER_CLIENT); });
    Arrive();
    EXPECT_EQ(sw[0].requests->senders, std::vector<int>{Actor(0)});
    EXPECT_TRUE(sw[0].interactable->triedFor.empty());
}

INSTANTIATE_TEST_SUITE_P(Latency, SwitchTest, ::testing::Values(0, 4));

// A moving platform from (0, 0, 0) to (0, 0, 10), started by a player entering it.
class PlatformTest : public BodiesTest {
protected:
    void SetUp() override {
        EnterRoom();
        for (int i = 0; i < DeviceCount(); ++i) {
            platform.push_back(On(i, [&] {
                World& world = World::Current();
                world.BeginConstruction();
                auto object = GameObject::Create("Platform");
                object->AddComponent<BoxCollider>(Vector3(3.0f, 0.5f, 3.0f));
                object->AddComponent<BoxCollider>(Vector3(3.0f, 2.0f, 3.0f))->SetTrigger(true);
                object->AddComponent<Rigidbody>();
                object->AddComponent<RoomView>()->viewId = PLATFORM_VIEW;
                // The networked part first: it takes the framework's platform off the clients before that
                // platform starts, as a level load does.
                Ref<hx_MPMovingPlatform> made(object->AddComponent<hx_MPMovingPlatform>());
                auto* mover = object->AddComponent<hx_MovingPlatform>();
                mover->waypoints = {Vector3(0.0f), Vector3(0.0f, 0.0f, 10.0f)};
                mover->startMode = hx_MovingPlatform::StartMode::OnPlayerEnter;
                world.EndConstruction();
                return made;
            }));
        }
        Run(5);
    }
    bool Moving(int i) { return platform[static_cast<size_t>(i)]->MovingPlatform()->Moving(); }
    void Ask(int i) {
        On(i, [&] {
            platform[static_cast<size_t>(i)]->GetComponent<RoomView>()->RPC(REQUEST_AUTO_START,
                                                                            RpcTarget::MASTER_CLIENT);
        });
        Run(2 * GetParam() + 3);
    }

    std::vector<Ref<hx_MPMovingPlatform>> platform;
};

TEST_P(PlatformTest, OnlyTheMastersFrameworkPlatformRunsAndEveryCopyIsKinematic) {
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("device " + std::to_string(i));
        EXPECT_TRUE(platform[static_cast<size_t>(i)]->GetRigidbody()->IsKinematic());
        EXPECT_EQ(platform[static_cast<size_t>(i)]->MovingPlatform()->IsEnabled(), i == 0);
    }
}

TEST_P(PlatformTest, TheMasterStartsThePlatformOnlyForASenderWhosePlayerIsNear) {
    MakeStandIn(0, Actor(1), Vector3(8.0f, 0.0f, 0.0f));
    Ask(1);
    EXPECT_FALSE(Moving(0));
    MakeStandIn(0, Actor(2), Vector3(2.5f, 0.0f, 0.0f));
    Ask(2);
    EXPECT_TRUE(Moving(0));
    EXPECT_FALSE(Moving(1));
    EXPECT_FALSE(Moving(2));
    // The copies follow the master's platform along its way.
    Run(60);
    const float z = platform[0]->GetTransform().Position().z;
    EXPECT_GT(z, 1.0f);
    EXPECT_NEAR(platform[2]->GetTransform().Position().z, z, 1.0f);
}

TEST_P(PlatformTest, AClientsPlayerEnteringThePlatformAsksTheMaster) {
    MakeStandIn(0, Actor(1), Vector3(0.0f, 0.25f, 0.0f));
    // Device 1's own player walks onto its copy: a capsule tagged as a player enters the platform's trigger.
    const Ref<GameObject> walker = On(1, [&] {
        Ref<GameObject> object = GameObject::Create("Walker");
        object->SetTag("Player");
        object->GetTransform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
        object->AddComponent<CapsuleCollider>(0.4f, 2.0f)->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
        return object;
    });
    Run(3);
    EXPECT_FALSE(Moving(0));
    On(1, [&] { walker->GetTransform().SetPosition(Vector3(0.0f, 0.25f, 0.0f)); });
    Run(2 * GetParam() + 4);
    EXPECT_TRUE(Moving(0));
}

TEST_P(PlatformTest, APromotedMasterTakesThePlatformOverWhereItStands) {
    MakeStandIn(0, Actor(1), Vector3(1.0f, 0.0f, 0.0f));
    Ask(1);
    ASSERT_TRUE(Moving(0));
    Run(90);
    On(0, [&] { Client(0).LeaveRoom(); });
    RunUntil([&] { return Client(1).IsMasterClient(); });
    const float z = platform[1]->GetTransform().Position().z;
    ASSERT_GT(z, 1.0f);
    On(1, [] { hx_Gameplay::SetMaster(true); });
    Run(2 * GetParam() + 3);
    EXPECT_TRUE(platform[1]->MovingPlatform()->IsEnabled());
    EXPECT_NEAR(platform[1]->GetTransform().Position().z, z, 0.5f);
    // Started again by a player, it goes on from there.
    MakeStandIn(1, Actor(2), platform[1]->GetTransform().Position());
    Ask(2);
    EXPECT_TRUE(Moving(1));
    Run(30);
    EXPECT_GT(platform[1]->GetTransform().Position().z, z);
}

INSTANTIATE_TEST_SUITE_P(Latency, PlatformTest, ::testing::Values(0, 4));

}  // namespace
