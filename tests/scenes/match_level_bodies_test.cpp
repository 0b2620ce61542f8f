// The match level's networked bodies on three devices: the crate, the lift and its switch stand in the
// level with their views on every peer, only the master simulates them, and a client's player riding the
// lift keeps its place on the lift while it travels and turns, on its own device and as a puppet on the
// others.

#include "scenes/match_level_bodies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "match/hx_mp_local_player.h"
#include "match/hx_mp_moving_platform.h"
#include "match/hx_mp_network_player.h"
#include "match/hx_mp_platform_switch.h"
#include "match/hx_mp_pushable_rigidbody.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_fp_controller.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_moving_platform.h"
#include "platform/fps/hx_player_event_handler.h"
#include "platform/room/room_view.h"
#include "tests/scenes/match_level_fixture.h"

namespace {

using namespace match_level_bodies;

class MatchLevelBodiesTest : public MatchLevelTest {
protected:
    void SetUp() override {
        EnterOneAfterAnother(6.0f);
        // Entering the match set the framework's flags as the lobby's connection does.
        for (int i = 0; i < 3; ++i) {
            On(i, [&] { ASSERT_EQ(hx_Gameplay::IsMaster(), Client(i).IsMasterClient()); });
            // The lift every test rides, on every device: what the tests look into is there.
            ASSERT_NE(OnView<hx_MPMovingPlatform>(i, LIFT_VIEW), nullptr) << i;
            ASSERT_NE(OnView<hx_MPMovingPlatform>(i, LIFT_VIEW)->MovingPlatform(), nullptr) << i;
        }
        ASSERT_NO_FATAL_FAILURE(AssertEveryPlayerEverywhere());
    }
    template <typename T>
    T* OnView(int i, int viewId) {
        const Ref<RoomView> view = Client(i).FindView(viewId);
        return view ? view->GetComponent<T>() : nullptr;
    }
    Transform& Lift(int i) { return OnView<hx_MPMovingPlatform>(i, LIFT_VIEW)->GetTransform(); }
    // Where device i shows device 1's player, in device i's copy of the lift.
    Vector3 RiderOnLift(int i) {
        return On(i, [&] {
            const hx_MPNetworkPlayer* rider = hx_MPNetworkPlayer::Get(Client(1).LocalActor());
            if (rider == nullptr || (i == 1 && rider->Controller() == nullptr)) {
                ADD_FAILURE() << "device " << i << " has no rider, or device 1's rider no controller";
                return Vector3(0.0f);
            }
            const Vector3 at = i == 1 ? rider->Controller()->GetTransform().Position() : rider->Position();
            return Lift(i).InverseTransformPoint(at);
        });
    }
};

TEST_F(MatchLevelBodiesTest, TheBodiesStandInTheLevelWithTheirViewsAndOnlyTheMasterSimulatesThem) {
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("device " + std::to_string(i));
        const bool master = i == 0;
        hx_MPPushableRigidbody* crate = OnView<hx_MPPushableRigidbody>(i, CRATE_VIEW);
        hx_MPMovingPlatform* lift = OnView<hx_MPMovingPlatform>(i, LIFT_VIEW);
        ASSERT_NE(crate, nullptr);
        ASSERT_NE(lift, nullptr);
        ASSERT_NE(OnView<hx_MPPlatformSwitch>(i, LIFT_SWITCH_VIEW), nullptr);
        EXPECT_EQ(crate->GetGameObject().GetName(), CRATE);
        EXPECT_EQ(crate->GetRigidbody()->IsKinematic(), !master);
        EXPECT_TRUE(lift->GetRigidbody()->IsKinematic());
        EXPECT_EQ(lift->MovingPlatform()->IsEnabled(), master);
        EXPECT_NE(OnView<hx_MPPlatformSwitch>(i, LIFT_SWITCH_VIEW)->Interactable(), nullptr);
    }
}

TEST_F(MatchLevelBodiesTest, AClientRidingTheLiftKeepsItsPlaceOnItOnEveryPeer) {
    // Device 1's player is put over a corner of its copy of the lift and lands on it.
    On(1, [&] {
        const Vector3 spot = Lift(1).TransformPoint(Vector3(1.0f, 0.0f, 1.0f)) + Vector3(0.0f, 0.5f, 0.0f);
        hx_MPLocalPlayer::Instance()->SetPosition(spot);
    });
    RunSeconds(1.5f);
    On(1, [&] {
        const hx_PlayerEventHandler* rider = hx_MPLocalPlayer::Instance()->Player();
        ASSERT_NE(rider, nullptr);
        ASSERT_TRUE(rider->Grounded.Get());
        ASSERT_EQ(rider->Platform.Get().Get(), &Lift(1));
    });
    std::vector<Vector3> place;
    for (int i = 0; i < 3; ++i) place.push_back(RiderOnLift(i));
    const Vector3 start = Lift(0).Position();
    // The rider landing in the lift's trigger asked the master to start it; start it here if that has not
    // landed yet.
    On(0, [&] {
        hx_MovingPlatform* platform = OnView<hx_MPMovingPlatform>(0, LIFT_VIEW)->MovingPlatform();
        ASSERT_TRUE(platform->Moving() || platform->TryAutoStart());
    });

    for (int sample = 0; sample < 20; ++sample) {
        RunSeconds(0.2f);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("device " + std::to_string(i) + " at sample " + std::to_string(sample));
            EXPECT_LT(glm::length(RiderOnLift(i) - place[static_cast<size_t>(i)]), 0.25f);
        }
    }
    // It did travel and turn, on every peer.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("device " + std::to_string(i));
        EXPECT_GT(glm::length(Lift(i).Position() - start), 4.0f);
        const float yaw = EulerAngles(Lift(i).Rotation()).y;
        EXPECT_GT(yaw, 30.0f);
        EXPECT_LT(yaw, 70.0f);
    }
}

}  // namespace
