// The pickup relay across three devices: a pickup the master saw a player take is hidden on every peer and
// its items reach that player's copy there, once, also when two pickups share a position; a pickup that
// comes back on the master comes back everywhere; what a pickup the master could not give left is left on
// every peer; calls from anyone but the master change nothing.

#include "match/hx_mp_pickup_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "match/hx_mp_relay_calls.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_events.h"
#include "platform/fps/hx_item_pickup.h"
#include "platform/fps/hx_respawner.h"
#include "platform/fps/hx_unit_type.h"
#include "tests/match/relay_scene.h"

namespace {

using namespace hx_MPRelayCalls;

const Vector3 SHARED_SPOT(1.0f, 0.0f, 2.0f);  // id 10200
const Vector3 LONE_SPOT(3.0f, 0.0f, 0.0f);    // id 30000

const Vector3 WEAPON_SPOT(0.0f, 0.0f, 5.0f);

// A pickup that leaves something in its place when it cannot be given, as the game's weapon pickups do.
class FallbackPickup : public hx_ItemPickup {
public:
    int left = 0;
    void LeaveFallback() override {
        ++left;
        m_Depleted = true;
    }
};

class PickupManagerTest : public RelayRoomTest {
protected:
    struct Scene {
        FramePlayer players[2];  // actors 1 and 2
        Ref<hx_ItemPickup> shared[2];
        Ref<hx_ItemPickup> lone;
        Ref<hx_UnitType> ammo;
    };

    // Two ammunition pickups at one spot and one elsewhere, each coming back 2 s after it is taken.
    void SetUpScene() {
        RelaysInARoom();
        for (int i = 0; i < 3; ++i) {
            scene[i].players[0] = MakeFramePlayer(i, 1);
            scene[i].players[1] = MakeFramePlayer(i, 2);
            On(i, [&] {
                World& world = World::Current();
                Scene& s = scene[i];
                s.ammo = world.Assets().Create<hx_UnitType>("RifleAmmo");
                const auto place = [&](const Vector3& at) {
                    world.BeginConstruction();
                    auto object = GameObject::Create("Ammo");
                    object->GetTransform().SetPosition(at);
                    auto* pickup = object->AddComponent<hx_ItemPickup>();
                    pickup->ItemType = s.ammo;
                    pickup->Amount = 30;
                    auto* respawner = object->AddComponent<hx_Respawner>();
                    respawner->MinRespawnTime = respawner->MaxRespawnTime = 2.0f;
                    respawner->m_SpawnMode = hx_Respawner::SpawnMode::SpawnPoint;  // the registry resets it
                    world.EndConstruction();
                    return Ref<hx_ItemPickup>(pickup);
                };
                s.shared[0] = place(SHARED_SPOT);
                s.shared[1] = place(SHARED_SPOT);
                s.lone = place(LONE_SPOT);
                relays[static_cast<size_t>(i)].pickups->RegisterPickups();
            });
        }
        // What the pickups' first enabling sent is not what a test looks at.
        Run(3);
        for (int i = 0; i < 3; ++i) Heard(i);
    }

    int Ammo(int i, int player) {
        return On(i, [&] { return scene[i].players[player].inventory->GetItemCount(*scene[i].ammo); });
    }
    // The master's copy of a player walks into a pickup.
    void Touch(int player, const Ref<hx_ItemPickup>& pickup) {
        On(0, [&] { pickup->OnTriggerEnter(*scene[0].players[player].body); });
    }

    Scene scene[3];
};

TEST_F(PickupManagerTest, PickupsAtOnePositionShareAnIdAndTheFirstBringsTheRespawner) {
    SetUpScene();
    for (int i = 0; i < 3; ++i) {
        On(i, [&] {
            const hx_MPPickupManager& manager = *relays[static_cast<size_t>(i)].pickups;
            const Scene& s = scene[i];
            EXPECT_EQ(s.shared[0]->ID, hx_ItemPickup::PositionToID(SHARED_SPOT));
            EXPECT_EQ(s.shared[1]->ID, s.shared[0]->ID);
            EXPECT_NE(s.lone->ID, s.shared[0]->ID);
            ASSERT_EQ(manager.Pickups.size(), 2u);
            EXPECT_EQ(manager.Pickups.at(s.shared[0]->ID).size(), 2u);
            EXPECT_EQ(manager.PickupRespawners.at(s.shared[0]->ID).Get(), s.shared[0]->Respawner());
            EXPECT_EQ(s.shared[0]->Respawner()->m_SpawnMode, hx_Respawner::SpawnMode::SamePosition);
            // A second registration of the same pickup does not list it twice.
            relays[static_cast<size_t>(i)].pickups->RegisterPickup(s.lone);
            EXPECT_EQ(manager.Pickups.at(s.lone->ID).size(), 1u);
        });
    }
}

TEST_F(PickupManagerTest, ASharedPickupTakenOnTheMasterIsTakenOnceOnEveryPeerAndComesBack) {
    SetUpScene();
    // The player of actor 2 runs over both pickups of the spot in one step.
    Touch(1, scene[0].shared[0]);
    Touch(1, scene[0].shared[1]);
    Run(3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Ammo(i, 1), 60);
        EXPECT_EQ(Ammo(i, 0), 0);
        On(i, [&] {
            EXPECT_FALSE(scene[i].shared[0]->GetGameObject().ActiveSelf());
            EXPECT_TRUE(scene[i].lone->GetGameObject().ActiveSelf());
        });
    }
    // Back on the master after 2 s, and so on the others.
    Run(130);
    for (int i = 0; i < 3; ++i) {
        On(i, [&] {
            EXPECT_TRUE(scene[i].shared[0]->GetGameObject().ActiveSelf()) << i;
            EXPECT_FALSE(scene[i].shared[0]->IsDepleted()) << i;
            EXPECT_EQ(scene[i].shared[0]->GetTransform().Position(), SHARED_SPOT) << i;
        });
    }
}

TEST_F(PickupManagerTest, ATakeByWhatIsNotAPlayerIsNotRelayed) {
    SetUpScene();
    On(0, [&] {
        auto crate = GameObject::Create("Crate");
        crate->SetTag("Player");
        crate->AddComponent<hx_Inventory>();
        scene[0].lone->OnTriggerEnter(*crate->AddComponent<BoxCollider>(Vector3(1.0f)));
        EXPECT_TRUE(scene[0].lone->IsDepleted());
    });
    Run(3);
    EXPECT_TRUE(Heard(1).empty());
    for (int i = 1; i < 3; ++i) {
        On(i, [&] {
            EXPECT_TRUE(scene[i].lone->GetGameObject().ActiveSelf()) << i;
            EXPECT_FALSE(scene[i].lone->IsDepleted()) << i;
        });
    }
}

TEST_F(PickupManagerTest, ClientsReplayingTheMastersTakeAndReturnSendNothing) {
    SetUpScene();
    // The clients' frameworks raise the take as they replay it, and the return as the pickup comes back.
    Touch(1, scene[0].lone);
    Run(3);
    const std::string fromMaster = " from " + std::to_string(Actor(0));
    EXPECT_TRUE(Heard(0).empty());
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(Heard(i), std::vector<std::string>{"ReceivePickup" + fromMaster}) << i;
    Run(130);
    EXPECT_TRUE(Heard(0).empty());
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(Heard(i), std::vector<std::string>{"ReceivePickupRespawn" + fromMaster}) << i;
}

TEST_F(PickupManagerTest, TheFallbackTheMasterLeftIsLeftOnEveryPeerOnce) {
    SetUpScene();
    FallbackPickup* weapon[3] = {};
    for (int i = 0; i < 3; ++i) {
        On(i, [&] {
            World::Current().BeginConstruction();
            auto object = GameObject::Create("WeaponPickup");
            object->GetTransform().SetPosition(WEAPON_SPOT);
            weapon[i] = object->AddComponent<FallbackPickup>();
            World::Current().EndConstruction();
            relays[static_cast<size_t>(i)].pickups->RegisterPickups();
        });
    }
    Run(3);
    for (int i = 0; i < 3; ++i) Heard(i);
    // A client's own decision is not relayed: only the master's is.
    On(1, [&] { hx_Events::TRANSMIT_PICKUP_FALLBACK.Send(Ref<hx_ItemPickup>(weapon[1])); });
    Run(3);
    EXPECT_TRUE(Heard(0).empty());
    EXPECT_TRUE(Heard(2).empty());
    On(0, [&] {
        weapon[0]->LeaveFallback();
        hx_Events::TRANSMIT_PICKUP_FALLBACK.Send(Ref<hx_ItemPickup>(weapon[0]));
    });
    Run(3);
    EXPECT_EQ(weapon[0]->left, 1);
    EXPECT_EQ(weapon[1]->left, 1) << "it was not left yet on this peer, whatever its own event did";
    EXPECT_EQ(weapon[2]->left, 1);
    // A client's call is refused; told again by the master (a late duplicate), a spent pickup leaves
    // nothing more.
    On(1, [&] { match[1].view->RPC(RECEIVE_PICKUP_FALLBACK, RpcTarget::OTHERS, weapon[1]->ID); });
    On(0, [&] { match[0].view->RPC(RECEIVE_PICKUP_FALLBACK, RpcTarget::OTHERS, weapon[0]->ID); });
    Run(3);
    EXPECT_EQ(weapon[2]->left, 1);
}

TEST_F(PickupManagerTest, ReceiversTakeOnlyTheMastersCalls) {
    SetUpScene();
    // Put away on the clients, as a taken pickup is, so a respawn shows.
    for (int i = 1; i < 3; ++i) On(i, [&] { scene[i].lone->GetGameObject().SetActive(false); });
    const auto shown = [&](int i) {
        return On(i, [&] { return scene[i].lone->GetGameObject().ActiveSelf(); });
    };
    struct Case {
        const char* what;
        int sender;
        std::function<void(RoomView&, int id)> send;
        std::function<bool(int device)> changed;
    };
    const Case cases[] = {
        {"a pickup from a client", 1,
         [](RoomView& v, int id) { v.RPC(RECEIVE_PICKUP, RpcTarget::OTHERS, id, 1); },
         [&](int i) { return Ammo(i, 0) != 0; }},
        {"a pickup respawn from a client", 1,
         [](RoomView& v, int id) { v.RPC(RECEIVE_PICKUP_RESPAWN, RpcTarget::OTHERS, id); }, shown},
        {"a pickup respawn from the master", 0,
         [](RoomView& v, int id) { v.RPC(RECEIVE_PICKUP_RESPAWN, RpcTarget::OTHERS, id); }, shown},
        {"a pickup from the master", 0,
         [](RoomView& v, int id) { v.RPC(RECEIVE_PICKUP, RpcTarget::OTHERS, id, 1); },
         [&](int i) { return Ammo(i, 0) == 30; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        On(c.sender, [&] { c.send(*match[static_cast<size_t>(c.sender)].view, scene[c.sender].lone->ID); });
        Run(3);
        for (int i = 1; i < 3; ++i) {
            if (i == c.sender) continue;
            EXPECT_EQ(c.changed(i), c.sender == 0) << i;
        }
    }
}

TEST_F(PickupManagerTest, UnknownIdsAndPlayersEndQuietly) {
    SetUpScene();
    On(0, [&] {
        RoomView& view = *match[0].view;
        view.RPC(RECEIVE_PICKUP, RpcTarget::OTHERS, 4242, 1);
        view.RPC(RECEIVE_PICKUP, RpcTarget::OTHERS, scene[0].lone->ID, 99);  // no such player
        view.RPC(RECEIVE_PICKUP_RESPAWN, RpcTarget::OTHERS, 4242);
    });
    Run(3);
    On(1, [&] {
        // The pickup is hidden, as the master took it, but nobody was given its items.
        EXPECT_FALSE(scene[1].lone->GetGameObject().ActiveSelf());
        EXPECT_EQ(scene[1].players[0].inventory->GetItemCount(*scene[1].ammo), 0);
        for (const LogEntry& line : At(1).Log().Entries())
            EXPECT_NE(line.type, LogType::Error) << line.message;
    });
}

}  // namespace
