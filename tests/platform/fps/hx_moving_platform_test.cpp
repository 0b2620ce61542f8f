// The moving platform: when it starts and how it travels its waypoints.

#include "platform/fps/hx_moving_platform.h"

#include <gtest/gtest.h>

#include <limits>

#include "fps_level_fixture.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/collider.h"
#include "platform/engine/transform.h"

namespace {

class MovingPlatformTest : public FpsLevelTest {
protected:
    // The fields are filled in after the component is added and before a frame runs, so a platform
    // can be set up fully before it travels. The speed of 2 units per second is what the travel
    // times below are worked out from.
    hx_MovingPlatform* Make(hx_MovingPlatform::StartMode mode, std::vector<Vector3> waypoints) {
        Ref<GameObject> object = GameObject::Create("lift");
        object->AddComponent<BoxCollider>(Vector3(2.0f, 0.5f, 2.0f));
        hx_MovingPlatform* lift = object->AddComponent<hx_MovingPlatform>();
        lift->startMode = mode;
        lift->waypoints = std::move(waypoints);
        lift->speed = 2.0f;
        return lift;
    }
};

TEST_F(MovingPlatformTest, ItTravelsBackAndForthAlongItsWaypoints) {
    hx_MovingPlatform* lift =
        Make(hx_MovingPlatform::StartMode::Immediately,
             {Vector3(5.0f, 3.0f, 0.0f), Vector3(5.0f, 3.0f, 2.0f), Vector3(5.0f, 5.0f, 2.0f)});
    // Both legs are 2 units long and take 1 second each at speed 2. After 0.5 seconds the platform
    // is 1 unit along z, after 1.5 it has risen 1 unit, and at 2 it turns round. At 2.5 it is 1
    // unit down again, and at 3.5 it is halfway back along the first leg.
    struct Check {
        float seconds;  // since the start
        Vector3 at;
    };
    float elapsed = 0.0f;
    for (const Check& c : {Check{0.5f, {5.0f, 3.0f, 1.0f}}, Check{1.5f, {5.0f, 4.0f, 2.0f}},
                           Check{2.5f, {5.0f, 4.0f, 2.0f}}, Check{3.5f, {5.0f, 3.0f, 1.0f}}}) {
        SCOPED_TRACE(c.seconds);
        // The table holds times since the start, so just the difference to the previous check is
        // run.
        RunSeconds(c.seconds - elapsed);
        elapsed = c.seconds;
        // The tolerance equals 0.03 seconds of travel at speed 2, room for the platform to be
        // slightly off the exact time at a frame's end.
        EXPECT_NEAR(glm::length(lift->GetTransform().Position() - c.at), 0.0f, 0.06f);
    }
}

TEST_F(MovingPlatformTest, APlatformThatWaitsStartsWhenAPlayerEntersItsTriggerOrIsAsked) {
    hx_MovingPlatform* lift = Make(hx_MovingPlatform::StartMode::OnPlayerEnter,
                                   {Vector3(5.0f, 0.0f, 5.0f), Vector3(5.0f, 0.0f, 8.0f)});
    lift->GetComponent<BoxCollider>()->SetTrigger(true);
    RunSeconds(0.5f);
    EXPECT_FALSE(lift->Moving());
    // It has not set off, but it already stands on its first waypoint, although the object was
    // never placed there by hand.
    EXPECT_EQ(lift->GetTransform().Position(), Vector3(5.0f, 0.0f, 5.0f));

    // Puts the player straight into the trigger; the two frames that follow are for the contact to
    // be noticed.
    player->Position.Set(Vector3(5.0f, fps_test_level::STANDING_HEIGHT, 5.0f));
    Run(2);
    EXPECT_TRUE(lift->Moving());
    EXPECT_FALSE(lift->TryAutoStart()) << "already moving";

    // With a single waypoint there is no second point to travel to, so asking it to start has to
    // fail.
    hx_MovingPlatform* single =
        Make(hx_MovingPlatform::StartMode::OnPlayerEnter, {Vector3(0.0f, 5.0f, 0.0f)});
    Run(1);
    EXPECT_FALSE(single->TryAutoStart()) << "nowhere to go";
}

TEST_F(MovingPlatformTest, ItTurnsAtItsTurnSpeedOnlyWhileTravelling) {
    hx_MovingPlatform* lift = Make(hx_MovingPlatform::StartMode::OnPlayerEnter,
                                   {Vector3(5.0f, 3.0f, 0.0f), Vector3(5.0f, 3.0f, 10.0f)});
    lift->turnSpeed = 30.0f;
    // Half a second of waiting would show up as 15 degrees if the platform turned while standing
    // still.
    RunSeconds(0.5f);
    EXPECT_NEAR(EulerAngles(lift->GetTransform().Rotation()).y, 0.0f, 1e-3f);
    ASSERT_TRUE(lift->TryAutoStart());
    // One second at 30 degrees per second gives 30 degrees. The leg is 10 units long and takes 5
    // seconds at speed 2, so the platform is still travelling at the check.
    RunSeconds(1.0f);
    EXPECT_NEAR(EulerAngles(lift->GetTransform().Rotation()).y, 30.0f, 1.0f);
}

TEST_F(MovingPlatformTest, OneThatMustNotSnapStartsWhereItStands) {
    for (const bool snap : {true, false}) {
        SCOPED_TRACE(snap ? "snaps" : "stays");
        Ref<GameObject> object = GameObject::Create("lift");
        object->GetTransform().SetPosition(Vector3(5.0f, 3.0f, 7.0f));
        hx_MovingPlatform* lift = object->AddComponent<hx_MovingPlatform>();
        // Waiting for a player keeps it from travelling, so its position after two frames shows
        // the snap and nothing else.
        lift->startMode = hx_MovingPlatform::StartMode::OnPlayerEnter;
        lift->waypoints = {Vector3(5.0f, 3.0f, 0.0f), Vector3(5.0f, 3.0f, 10.0f)};
        lift->snapToFirstWaypoint = snap;
        Run(2);
        EXPECT_EQ(lift->GetTransform().Position(),
                  snap ? Vector3(5.0f, 3.0f, 0.0f) : Vector3(5.0f, 3.0f, 7.0f));
        world().DestroyImmediate(object.Get());
    }
}

TEST_F(MovingPlatformTest, ANonFiniteWaypointKeepsThePlatformStill) {
    hx_MovingPlatform* lift =
        Make(hx_MovingPlatform::StartMode::Immediately,
             {Vector3(1.0f, 3.0f, 1.0f), Vector3(std::numeric_limits<float>::quiet_NaN(), 3.0f, 1.0f)});
    // Taken before the first frame, so the comparison below also rules out a snap to the first
    // waypoint, which is finite.
    const Vector3 start = lift->GetTransform().Position();
    Run(5);
    EXPECT_FALSE(lift->Moving());
    EXPECT_EQ(lift->GetTransform().Position(), start);
    EXPECT_TRUE(device.Log().Contains("has a non-finite waypoint; it stays where it is."));
}

}  // namespace
