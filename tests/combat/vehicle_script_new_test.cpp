// Taking a vehicle of the test level and leaving it: the use ray's reach, the two waits, the cameras and
// listeners swapped, the player held at the seat and put down at the exit point facing its yaw.

#include "combat/vehicle_script_new.h"

#include <gtest/gtest.h>

#include "combat/detach_new.h"
#include "combat/use_script.h"
#include "combat/vehicle_camera_new.h"
#include "platform/engine/object_template.h"
#include "tests/combat/vehicle_fixture.h"

namespace {

// Drives VehicleScriptNEW with presses on the rig and stepped frames, then reads the player, the
// views and the seat. Getting in begins with the use ray on the player's view, getting out with
// the button held in the seat. Either way the player, its parent and the cameras change at once,
// while inVehicle follows after the wait, so the tests look at both moments. The last two tests
// wreck the vehicle around the player, who must come out without that wait.
TEST_F(VehicleTest, TheUseRayReachesTwoMetresAndOnlyOnTheFrameInteractGoesDown) {
    struct Case {
        const char* name;
        float distance;  // m from the eye to the helicopter's side
        bool press;
        bool getsIn;
    };
    // 1.9 and 2.1 stand 0.1 m to either side of the 2 m reach; the last row is well within it but
    // has no press.
    const Case cases[] = {
        {"near, pressed", 1.0f, true, true},
        {"just inside the reach", 1.9f, true, true},
        {"just beyond the reach", 2.1f, true, false},
        {"near, not pressed", 1.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandBeforeHelicopter(c.distance);
        Step();
        if (c.press) rig->TapButton(VehicleControls::INTERACT);
        Step();
        EXPECT_EQ(!player->ActiveSelf(), c.getsIn);
        EXPECT_EQ(heli->controlsEnabled, c.getsIn);
        // Eject puts the player back without the button, so that the next row starts with an
        // active player.
        if (c.getsIn) heliSeat->Eject();
        Step();
    }
    // Pressed while looking away and still held while turning to the helicopter: not used.
    StandBeforeHelicopter(1.0f);
    const Quaternion atHelicopter = view->GetTransform().Rotation();
    // The half turn is multiplied on the left, so it goes about the world's vertical axis and
    // points the ray away from the helicopter.
    view->GetTransform().SetRotation(Euler(Vector3(0.0f, 180.0f, 0.0f)) * atHelicopter);
    // The rows above used the helicopter, so the target is cleared; a leftover would fail the
    // check that nothing was used.
    view->GetComponent<UseScript>()->target = nullptr;
    rig->PressButton(VehicleControls::INTERACT);
    Step();
    view->GetTransform().SetRotation(atHelicopter);
    // Three frames with the button held and the ray on the helicopter: code that asked whether it
    // is down, not whether it just went down, would get in here.
    Step(3);
    EXPECT_TRUE(player->ActiveSelf());
    EXPECT_FALSE(view->GetComponent<UseScript>()->target);
    rig->ReleaseButton(VehicleControls::INTERACT);
    Step();
    rig->TapButton(VehicleControls::INTERACT);
    Step();
    // The aim has not changed since the held frames, so it was the missing new press that kept the
    // ray from using the helicopter.
    EXPECT_EQ(view->GetComponent<UseScript>()->target, Ref<GameObject>(&heli->GetGameObject()));
}

TEST_F(VehicleTest, GettingInHoldsThePlayerAtTheSeatBehindTheOrbitCameraAndTakesHalfASecond) {
    ExpectPlayerView(*heliSeat, true);
    EXPECT_FALSE(heli->controlsEnabled);
    GetInHelicopter();
    EXPECT_FALSE(player->ActiveSelf());
    EXPECT_EQ(player->GetTransform().Parent(), &heli->GetTransform());
    const Vector3 seat = heliSeat->vehicleCameraTarget->Position();
    EXPECT_NEAR(glm::distance(player->GetTransform().Position(), seat), 0.0f, 1e-4f);
    ExpectPlayerView(*heliSeat, false);
    EXPECT_TRUE(heli->controlsEnabled);
    EXPECT_TRUE(heli->PlayerInCar->ActiveSelf());
    EXPECT_EQ(heliSeat->vehicleCam->GetComponent<VehicleCameraNEW>()->target, heliSeat->vehicleCameraTarget);
    // Controls and views have already changed over, yet the seat does not count as taken until the
    // wait ends.
    EXPECT_FALSE(heliSeat->inVehicle);
    const float wait = SecondsUntil([&] { return heliSeat->inVehicle; });
    // The condition is looked at once a frame, so the measured time may be off by a frame; 1.5 /
    // 60 is 0.025 s.
    EXPECT_NEAR(wait, VehicleScriptNEW::DEFAULT_WAIT, 1.5f / 60);
}

TEST_F(VehicleTest, HoldingInteractPutsThePlayerDownAtTheExitAndAfterHalfASecondItFacesTheExitsYaw) {
    GetInHelicopter();
    // 40 frames are about 0.67 s at 60 a second, past the half-second wait.
    Step(40);
    ASSERT_TRUE(heliSeat->inVehicle);
    const Vector3 exit = heliSeat->GetOutPosition->Position();
    rig->PressButton(VehicleControls::INTERACT);
    Step();
    EXPECT_TRUE(player->ActiveSelf());
    EXPECT_EQ(player->GetTransform().Parent(), nullptr);
    EXPECT_NEAR(glm::distance(player->GetTransform().Position(), exit), 0.0f, 1e-3f);
    ExpectPlayerView(*heliSeat, true);
    EXPECT_FALSE(heli->controlsEnabled);
    EXPECT_FALSE(heli->PlayerInCar->ActiveSelf());
    // The first half of leaving is over, but inVehicle stays set and no yaw has been sent until
    // the wait ends.
    EXPECT_TRUE(heliSeat->inVehicle);
    EXPECT_TRUE(looks->yaws.empty());
    rig->ReleaseButton(VehicleControls::INTERACT);
    const float wait = SecondsUntil([&] { return !heliSeat->inVehicle; });
    EXPECT_NEAR(wait, VehicleScriptNEW::DEFAULT_WAIT, 1.5f / 60);
    ASSERT_FALSE(looks->yaws.empty());
    // The last yaw recorded is the one that counts, however many were sent.
    EXPECT_NEAR(looks->yaws.back(), VehicleTemplates::HELICOPTER_EXIT_YAW, 0.05f);
}

TEST_F(VehicleTest, APlayerInADetonatedHelicopterIsPutDownAliveWithItsOwnView) {
    GetInHelicopter();
    Step(40);
    // Read before the damage, because the helicopter is gone when the position is compared.
    const Vector3 exit = heliSeat->GetOutPosition->Position();
    health->ApplyDamage(health->maximumHitPoints);
    Step(3);
    EXPECT_FALSE(heli);
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->ActiveSelf());
    EXPECT_EQ(player->GetTransform().Parent(), nullptr);
    EXPECT_NEAR(glm::distance(player->GetTransform().Position(), exit), 0.0f, 1e-3f);
    // ExpectPlayerView also reads the vehicle's camera through the seat, which went with the
    // helicopter, so the player's own three are checked one by one.
    EXPECT_TRUE(Enabled(view, true));
    EXPECT_TRUE(Enabled(view, false));
    EXPECT_TRUE(Enabled(weaponView, true));
}

TEST_F(VehicleTest, APlayerInAWheeledVehicleThatBlowsApartIsPutDownWithItsOwnView) {
    // The first round wrecks the vehicle one frame after the press, during the wait; the second
    // does so after it.
    for (bool waited : {false, true}) {
        SCOPED_TRACE(waited ? "in" : "still getting in");
        // A fresh vehicle each time, beside the wrecks of the ones before.
        jeep = ObjectTemplate(VehicleTemplates::JEEP)
                   .Instantiate(VehicleTemplates::JEEP_AT + Vector3(0.0f, 0.0f, waited ? 30.0f : 15.0f),
                                IdentityRotation());
        jeepSeat = jeep->GetComponent<VehicleScriptNEW>();
        Step();
        GetIn(*jeep, VehicleTemplates::JEEP_SIZE.z / 2);
        ASSERT_FALSE(player->ActiveSelf());
        if (waited) Step(40);
        EXPECT_EQ(jeepSeat->inVehicle, waited);
        jeep->GetComponent<DetachNEW>()->ApplyDamage(100.0f);
        Step();
        EXPECT_TRUE(player->ActiveSelf());
        EXPECT_EQ(player->GetTransform().Parent(), nullptr);
        // Unlike the helicopter's, this seat can still be read after the wreck, so the vehicle's
        // camera and listener are checked as well.
        ExpectPlayerView(*jeepSeat, true);
        EXPECT_FALSE(jeepSeat->inVehicle);
        // Nothing of the getting in is left to finish.
        Step(40);
        // The 40 frames outlast the half-second wait, so a getting-in wait still running from the
        // first round would have set inVehicle by now.
        EXPECT_FALSE(jeepSeat->inVehicle);
        EXPECT_TRUE(player->ActiveSelf());
    }
}

}  // namespace
