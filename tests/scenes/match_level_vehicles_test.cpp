// The match level's helicopter and jeep on three devices: they stand parked at the same pose everywhere, the
// master alone simulates them, a client gets in through the master's switch and flies the helicopter by
// the stick it sends, nobody else's stick counts, the pilot's puppet is hidden elsewhere while it flies,
// and a detonation on the master happens once on every device.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <glm/geometric.hpp>

#include "combat/helicopter_controller_new.h"
#include "combat/helicopter_health_new.h"
#include "combat/networked_vehicle.h"
#include "combat/use_script.h"
#include "combat/vehicle_controls.h"
#include "combat/vehicle_script_new.h"
#include "combat/vehicle_templates.h"
#include "match/hx_mp_local_player.h"
#include "match/hx_mp_network_player.h"
#include "match/hx_mp_rigidbody.h"
#include "match/hx_mp_vehicle_calls.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/game_object.h"
#include "platform/engine/renderer.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/room/room_view.h"
#include "platform/touch/input_rig.h"
#include "scenes/match_level_bodies.h"
#include "tests/scenes/match_level_fixture.h"

namespace {

using namespace match_level_bodies;
using namespace VehicleControls;

constexpr int DEVICES = 3;
constexpr const char* LATE_JOINER = "ADeviceJoiningLaterSeesWhereAMovedVehicleNowRests";
constexpr float PARKED_TOLERANCE = 0.01f;  // m between the devices' poses of a parked vehicle
constexpr float FLYING_TOLERANCE = 0.5f;   // m behind the master, as the stream's easing follows

int CountNamed(std::string_view name) {
    int found = 0;
    for (const auto& object : World::Current().Objects()) {
        if (object->GetName() == name && !object->IsDestroying()) ++found;
    }
    return found;
}

class MatchLevelVehiclesTest : public MatchLevelTest {
protected:
    void SetUp() override {
        if (::testing::UnitTest::GetInstance()->current_test_info()->name() ==
            std::string_view(LATE_JOINER)) {
            // Only the first two: the third comes later.
            for (int i = 0; i < DEVICES; ++i) ToLobby(i);
            Create(0, "arena");
            EnterMatch(0);
            RunSeconds(6.0f);
            Join(1, "arena");
            EnterMatch(1);
            RunSeconds(6.0f);
            return;
        }
        EnterOneAfterAnother(6.0f);
        ASSERT_NO_FATAL_FAILURE(AssertEveryPlayerEverywhere());
        for (int i = 0; i < DEVICES; ++i) {
            ASSERT_NE(Networked(i, HELICOPTER_VIEW), nullptr) << i;
            ASSERT_NE(Networked(i, JEEP_VIEW), nullptr) << i;
        }
    }
    NetworkedVehicle* Networked(int i, int view) {
        const Ref<RoomView> found = Client(i).FindView(view);
        return found ? found->GetComponent<NetworkedVehicle>() : nullptr;
    }
    template <typename T>
    T* Part(int i, int view) {
        NetworkedVehicle* vehicle = Networked(i, view);
        return vehicle != nullptr ? vehicle->GetGameObject().GetComponentInChildren<T>(true) : nullptr;
    }
    Vector3 PositionOf(int i, int view) {
        return On(i, [&] { return Networked(i, view)->GetTransform().Position(); });
    }
    int PilotOn(int i) {
        return On(i, [&] { return Networked(i, HELICOPTER_VIEW)->Pilot(); });
    }
    int Actor(int i) { return Client(i).LocalActor(); }
    InputRig& Rig(int i) {
        return *On(i, [] { return World::Current().FindObjectOfType<InputRig>(); });
    }
    // Every device's copy within `tolerance` of the master's, in position and (as a distance of unit
    // quaternions) rotation.
    void ExpectAgreed(int view, float tolerance) {
        const Vector3 master = PositionOf(0, view);
        const Quaternion turn = On(0, [&] { return Networked(0, view)->GetTransform().Rotation(); });
        for (int i = 1; i < DEVICES; ++i) {
            EXPECT_LT(glm::length(PositionOf(i, view) - master), tolerance)
                << "device " << i << ", view " << view;
            const Quaternion seen = On(i, [&] { return Networked(i, view)->GetTransform().Rotation(); });
            EXPECT_GT(std::abs(glm::dot(seen, turn)), 1.0f - tolerance / 10.0f)
                << "device " << i << ", view " << view;
        }
    }
    // Device i's own player stands beside the helicopter, facing it, long enough for every device to see
    // it there.
    void StandBesideHelicopter(int i) {
        On(i, [&] {
            const Transform& heli = Networked(i, HELICOPTER_VIEW)->GetTransform();
            const Vector3 spot =
                heli.Position() + Vector3(VehicleTemplates::HELICOPTER_SIZE.x / 2 + 1.0f, -0.9f, 0.0f);
            hx_MPLocalPlayer::Instance()->SetPosition(spot, Euler(Vector3(0.0f, -90.0f, 0.0f)));
        });
        RunSeconds(1.0f);
    }
    // Device i's player gets in as its use ray would have it, and the seat's wait runs out.
    void GetIn(int i) {
        StandBesideHelicopter(i);
        On(i, [&] { Part<VehicleScriptNEW>(i, HELICOPTER_VIEW)->Action(); });
        RunSeconds(1.0f);
    }
    // Device i's player holds "Interact" for a frame, and the seat's wait runs out.
    void GetOut(int i) {
        Rig(i).PressButton(INTERACT);
        Run(2);
        Rig(i).ReleaseButton(INTERACT);
        RunSeconds(1.0f);
    }
    // The renderers of device `owner`'s puppet on device i that are switched on, and all of them.
    std::pair<int, int> PuppetRenderers(int i, int owner) {
        return On(i, [&] {
            std::pair<int, int> count{0, 0};
            const hx_MPNetworkPlayer* puppet = hx_MPNetworkPlayer::Get(Actor(owner));
            if (puppet == nullptr || !puppet->GetGameObject().ActiveSelf())
                return std::pair<int, int>{-1, -1};
            for (const Renderer* renderer : puppet->GetGameObject().GetComponentsInChildren<Renderer>(true)) {
                ++count.second;
                if (renderer->enabled) ++count.first;
            }
            return count;
        });
    }
    // The colliders of device `owner`'s puppet on device i that are switched on.
    int PuppetColliders(int i, int owner) {
        return On(i, [&] {
            const hx_MPNetworkPlayer* puppet = hx_MPNetworkPlayer::Get(Actor(owner));
            if (puppet == nullptr) return -1;
            int on = 0;
            for (const Collider* collider : puppet->GetGameObject().GetComponentsInChildren<Collider>(true))
                on += collider->IsEnabled() ? 1 : 0;
            return on;
        });
    }
    // The master's helicopter held just under hover speed, so only a pilot's collective makes it climb.
    void SpinUpOnMaster() {
        On(0, [&] {
            HelicopterControllerNEW* heli = Part<HelicopterControllerNEW>(0, HELICOPTER_VIEW);
            heli->rotor_Velocity = VehicleTemplates::HELICOPTER_MASS * 9.81f * 3.0f / heli->max_Rotor_Force;
        });
    }
};

TEST_F(MatchLevelVehiclesTest, ParkedVehiclesStandStillAtTheSamePoseOnEveryDeviceAndOnlyTheMasterSimulates) {
    const Vector3 heli = PositionOf(0, HELICOPTER_VIEW);
    const Vector3 jeep = PositionOf(0, JEEP_VIEW);
    RunSeconds(5.0f);
    for (int view : {HELICOPTER_VIEW, JEEP_VIEW}) ExpectAgreed(view, PARKED_TOLERANCE);
    // At rest the master's pose does not change at all, so its stream has nothing to send.
    for (int view : {HELICOPTER_VIEW, JEEP_VIEW}) {
        const auto pose = [&] {
            return On(0, [&] {
                const Transform& t = Networked(0, view)->GetTransform();
                return std::pair<Vector3, Quaternion>{t.Position(), t.Rotation()};
            });
        };
        const auto rested = pose();
        RunSeconds(1.0f);
        EXPECT_EQ(pose(), rested) << view;
    }
    for (int i = 0; i < DEVICES; ++i) {
        SCOPED_TRACE("device " + std::to_string(i));
        // The empty helicopter does not spin up, drift or turn.
        EXPECT_LT(glm::length(PositionOf(i, HELICOPTER_VIEW) - heli), PARKED_TOLERANCE);
        EXPECT_LT(glm::length(PositionOf(i, JEEP_VIEW) - jeep), PARKED_TOLERANCE);
        On(i, [&] {
            EXPECT_GT(std::abs(glm::dot(Networked(i, HELICOPTER_VIEW)->GetTransform().Rotation(),
                                        IdentityRotation())),
                      1.0f - PARKED_TOLERANCE);
            EXPECT_EQ(Part<HelicopterControllerNEW>(i, HELICOPTER_VIEW)->rotor_Velocity, 0.0f);
            for (int view : {HELICOPTER_VIEW, JEEP_VIEW})
                EXPECT_EQ(Part<Rigidbody>(i, view)->IsKinematic(), i != 0) << view;
            EXPECT_EQ(Part<HelicopterControllerNEW>(i, HELICOPTER_VIEW)->simulated, i == 0);
            EXPECT_EQ(Networked(i, HELICOPTER_VIEW)->Pilot(), 0);
        });
    }
}

TEST_F(MatchLevelVehiclesTest, TheMastersPilotFliesAndEveryDeviceFollowsThePose) {
    GetIn(0);
    ASSERT_EQ(PilotOn(0), Actor(0));
    const float ground = PositionOf(0, HELICOPTER_VIEW).y;
    SpinUpOnMaster();
    Rig(0).SetAxis(HELI_VERTICAL2, 1.0f);
    Rig(0).SetAxis(HELI_HORIZONTAL1, 0.05f);  // and yaws, so the rotation has to agree too
    for (int sample = 0; sample < 6; ++sample) {
        RunSeconds(0.5f);
        SCOPED_TRACE("sample " + std::to_string(sample));
        ExpectAgreed(HELICOPTER_VIEW, FLYING_TOLERANCE);
    }
    EXPECT_GT(PositionOf(0, HELICOPTER_VIEW).y - ground, 1.5f);
    EXPECT_GT(
        std::abs(
            EulerAngles(On(0, [&] { return Networked(0, HELICOPTER_VIEW)->GetTransform().Rotation(); })).y),
        5.0f);
    // Let go, the rotor is streamed to every device with the pose.
    Rig(0).SetAxis(HELI_VERTICAL2, 0.0f);
    Rig(0).SetAxis(HELI_HORIZONTAL1, 0.0f);
    RunSeconds(1.0f);
    const float rotor =
        On(0, [&] { return Part<HelicopterControllerNEW>(0, HELICOPTER_VIEW)->rotor_Velocity; });
    for (int i = 1; i < DEVICES; ++i) {
        EXPECT_EQ(PilotOn(i), Actor(0)) << i;
        EXPECT_NEAR(On(i, [&] { return Part<HelicopterControllerNEW>(i, HELICOPTER_VIEW)->rotor_Velocity; }),
                    rotor, 0.01f)
            << i;
    }
}

TEST_F(MatchLevelVehiclesTest, AClientGetsInThroughTheMastersSwitchAndItsStickFliesTheHelicopterEverywhere) {
    GetIn(1);
    for (int i = 0; i < DEVICES; ++i) EXPECT_EQ(PilotOn(i), Actor(1)) << "device " << i;
    On(0, [&] { EXPECT_TRUE(Part<HelicopterControllerNEW>(0, HELICOPTER_VIEW)->controlsEnabled); });
    const float ground = PositionOf(0, HELICOPTER_VIEW).y;
    SpinUpOnMaster();
    Rig(1).SetAxis(HELI_VERTICAL2, 1.0f);
    RunSeconds(3.0f);
    On(0, [&] {
        const auto& stick = Part<HelicopterControllerNEW>(0, HELICOPTER_VIEW)->pilotAxes;
        ASSERT_TRUE(stick.has_value());
        EXPECT_EQ(stick->collective, 1.0f);
    });
    for (int i = 0; i < DEVICES; ++i) {
        EXPECT_GT(PositionOf(i, HELICOPTER_VIEW).y - ground, 1.5f) << "device " << i;
    }
    ExpectAgreed(HELICOPTER_VIEW, FLYING_TOLERANCE);
}

TEST_F(MatchLevelVehiclesTest, AnotherClientsStickAndUseAreRefusedWhileTheHelicopterIsFlown) {
    GetIn(1);
    ASSERT_EQ(PilotOn(0), Actor(1));
    Rig(1).SetAxis(HELI_VERTICAL2, 0.5f);
    RunSeconds(0.5f);
    // Device 2 sends a stick of its own for the same helicopter, and its player tries to get in.
    On(2, [&] {
        Networked(2, HELICOPTER_VIEW)
            ->GetComponent<RoomView>()
            ->RPC(hx_MPVehicleCalls::RECEIVE_PILOT_AXES, RpcTarget::MASTER_CLIENT, 0.0f, -1.0f, 0.0f, 0.0f);
    });
    StandBesideHelicopter(2);
    On(2, [&] { Part<VehicleScriptNEW>(2, HELICOPTER_VIEW)->Action(); });
    RunSeconds(1.0f);
    On(0, [&] {
        const auto& stick = Part<HelicopterControllerNEW>(0, HELICOPTER_VIEW)->pilotAxes;
        ASSERT_TRUE(stick.has_value());
        EXPECT_EQ(stick->collective, 0.5f);
    });
    EXPECT_EQ(At(0).Log().Count("refused a stick"), 1);
    for (int i = 0; i < DEVICES; ++i) EXPECT_EQ(PilotOn(i), Actor(1)) << "device " << i;
    On(2, [&] {
        EXPECT_TRUE(hx_MPLocalPlayer::Instance()->GetGameObject().ActiveSelf());
        EXPECT_FALSE(Part<VehicleScriptNEW>(2, HELICOPTER_VIEW)->inVehicle);
    });
}

TEST_F(MatchLevelVehiclesTest, ThePilotIsHiddenOnTheOtherDevicesWhileInAndShownAgainAfterGettingOut) {
    for (int i : {0, 2}) {
        const auto [on, all] = PuppetRenderers(i, 1);
        ASSERT_GT(all, 0) << "device " << i;
        EXPECT_EQ(on, all) << "device " << i;
    }
    std::vector<int> colliders;
    for (int i : {0, 2}) colliders.push_back(PuppetColliders(i, 1));
    for (int count : colliders) ASSERT_GT(count, 0);
    GetIn(1);
    for (int i : {0, 2}) {
        EXPECT_EQ(PuppetRenderers(i, 1).first, 0) << "device " << i;
        // Nor does it stop a shot where the pilot got in.
        EXPECT_EQ(PuppetColliders(i, 1), 0) << "device " << i;
    }
    On(1, [] { EXPECT_FALSE(hx_MPLocalPlayer::Instance()->GetGameObject().ActiveSelf()); });

    GetOut(1);
    for (int i = 0; i < DEVICES; ++i) EXPECT_EQ(PilotOn(i), 0) << "device " << i;
    for (int i : {0, 2}) {
        const auto [on, all] = PuppetRenderers(i, 1);
        EXPECT_EQ(on, all) << "device " << i;
        EXPECT_EQ(PuppetColliders(i, 1), colliders[i == 0 ? 0 : 1]) << "device " << i;
    }
    On(1, [] { EXPECT_TRUE(hx_MPLocalPlayer::Instance()->GetGameObject().ActiveSelf()); });
    On(0, [&] { EXPECT_FALSE(Part<HelicopterControllerNEW>(0, HELICOPTER_VIEW)->controlsEnabled); });
    // Out, the helicopter is free for the next player.
    GetIn(2);
    for (int i = 0; i < DEVICES; ++i) EXPECT_EQ(PilotOn(i), Actor(2)) << "device " << i;
}

TEST_F(MatchLevelVehiclesTest, DamageCountsOnTheMasterAndTheDetonationHappensOnceOnEveryDevice) {
    GetIn(1);
    // A client's damage to its copy changes nothing.
    On(2, [&] { Part<HelicopterHealthNEW>(2, HELICOPTER_VIEW)->ApplyDamage(1000.0f); });
    RunSeconds(1.0f);
    for (int i = 0; i < DEVICES; ++i) {
        EXPECT_EQ(On(i, [] { return CountNamed(VehicleTemplates::EXPLOSION); }), 0) << "device " << i;
    }
    // The master's takes it to half: it burns on the master, and every device sees the hit points fall.
    On(0, [&] { Part<HelicopterHealthNEW>(0, HELICOPTER_VIEW)->ApplyDamage(60.0f); });
    RunSeconds(1.0f);
    for (int i = 0; i < DEVICES; ++i) {
        const float hitPoints =
            On(i, [&] { return Part<HelicopterHealthNEW>(i, HELICOPTER_VIEW)->hitPoints; });
        EXPECT_LT(hitPoints, 30.0f) << "device " << i;
    }
    RunSeconds(3.0f);
    for (int i = 0; i < DEVICES; ++i) {
        SCOPED_TRACE("device " + std::to_string(i));
        On(i, [&] {
            EXPECT_EQ(CountNamed(VehicleTemplates::EXPLOSION), 1);
            EXPECT_EQ(CountNamed(VehicleTemplates::HELICOPTER_WRECK), 1);
            EXPECT_EQ(CountNamed(VehicleTemplates::HELICOPTER), 0);
            EXPECT_FALSE(Client(i).FindView(HELICOPTER_VIEW));
        });
    }
    // The pilot was put down first, and its puppet shows again.
    On(1, [] { EXPECT_TRUE(hx_MPLocalPlayer::Instance()->GetGameObject().ActiveInHierarchy()); });
    for (int i : {0, 2}) {
        const auto [on, all] = PuppetRenderers(i, 1);
        EXPECT_EQ(on, all) << "device " << i;
    }
}

TEST_F(MatchLevelVehiclesTest, ADeviceJoiningLaterSeesWhereAMovedVehicleNowRests) {
    // The master's pilot took the helicopter elsewhere and left it there, at rest.
    On(0, [&] {
        Transform& heli = Networked(0, HELICOPTER_VIEW)->GetTransform();
        heli.SetPosition(heli.Position() + Vector3(0.0f, 0.0f, 6.0f));
        heli.SetRotation(Euler(Vector3(0.0f, 30.0f, 0.0f)));
    });
    RunSeconds(3.0f);
    Join(2, "arena");
    EnterMatch(2);
    RunSeconds(6.0f);
    ExpectAgreed(HELICOPTER_VIEW, PARKED_TOLERANCE);
}

TEST_F(MatchLevelVehiclesTest, AClientLookingAtTheHelicopterGetsInByTheHudsInteractButton) {
    StandBesideHelicopter(1);
    Rig(1).TapButton(INTERACT);
    RunSeconds(1.0f);
    for (int i = 0; i < DEVICES; ++i) EXPECT_EQ(PilotOn(i), Actor(1)) << "device " << i;
    On(1, [&] { EXPECT_TRUE(Part<VehicleScriptNEW>(1, HELICOPTER_VIEW)->inVehicle); });
}

TEST_F(MatchLevelVehiclesTest, TheOwnPlayerHasTheUseRayAndTheHudAnInteractButton) {
    for (int i = 0; i < DEVICES; ++i) {
        On(i, [&] {
            const Transform& own = hx_MPLocalPlayer::Instance()->GetTransform();
            const UseScript* ray = own.GetGameObject().GetComponentInChildren<UseScript>(true);
            ASSERT_NE(ray, nullptr);
            EXPECT_EQ(ray->GetGameObject().GetName(), "FPSCamera");
            EXPECT_NE(World::Current().FindObjectOfType<InputRig>()->FindTouchButton("InteractButton"),
                      nullptr);
        });
    }
}

}  // namespace
