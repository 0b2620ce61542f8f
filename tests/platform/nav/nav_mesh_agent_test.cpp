/*
 * Walks agents over small box-built levels and checks where they end up, how fast they got there
 * and what was logged. All tests but the last lay the floor and walls, call Build, and only then
 * add agents, so an agent finds a finished mesh when it is created. Orders such as SetDestination,
 * isStopped or a written velocity take effect on the position as the device steps, while Warp
 * moves the agent at once. Positions are compared exactly where an agent must not move, and within
 * a few centimetres where it must arrive.
 */
#include "platform/nav/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/engine_clock.h"
#include "tests/platform/nav/nav_level.h"

namespace {

TEST_F(NavTest, APathLeadsAroundAWallAndTheAgentStopsAtItsEnd) {
    Floor(10.0f);
    Wall(-0.5f, 0.5f, -6.0f, 6.0f);
    ASSERT_TRUE(mesh().Build());
    NavMeshAgent* agent = Agent("Walker", Vector3(-5.0f, 0.0f, 0.0f));
    device.Step();
    ASSERT_TRUE(agent->SetDestination(Vector3(5.0f, 0.0f, 0.0f)));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
    // Around a wall end: at least 2 x sqrt(5^2 + 6.5^2), far more than the 10 m straight across.
    EXPECT_GT(agent->RemainingDistance(), 16.0f);
    // The first corner lies beyond a wall end at z = 6 or z = -6. Both ways round are equally long
    // from z = 0, so only the size of z is checked.
    EXPECT_GT(std::abs(agent->SteeringTarget().z), 6.0f);

    // WalkAll also returns without failing when its frames run out, so the checks after it are
    // what prove the agent arrived.
    WalkAll({agent}, 600);
    const Vector3 end = agent->GetTransform().Position();
    EXPECT_NEAR(end.x, 5.0f, 0.05f);
    EXPECT_NEAR(end.z, 0.0f, 0.05f);
    EXPECT_EQ(agent->velocity, Vector3(0.0f));
    EXPECT_NEAR(agent->RemainingDistance(), 0.0f, 1e-3f);
    // It took about the path's length at its speed, not less (it did not cut through).
    EXPECT_GT(world().Clock().time, 16.0 / agent->speed);
    // An agent that has arrived must rest exactly: half a second more may not shift it at all,
    // hence the comparison without a tolerance.
    device.RunFrames(30);
    EXPECT_EQ(agent->GetTransform().Position(), end);
}

TEST_F(NavTest, AnAgentStopsItsStoppingDistanceShortAndTurnsToItsMotion) {
    Floor(10.0f);
    ASSERT_TRUE(mesh().Build());
    NavMeshAgent* agent = Agent("Walker", Vector3(-5.0f, 0.0f, 0.0f));
    agent->stoppingDistance = 2.0f;
    // No frame needs to run between adding an agent and giving it a destination, as long as the
    // mesh is built. Here the goal is x = 5 and the stopping distance 2, so it should halt at x =
    // 3.
    ASSERT_TRUE(agent->SetDestination(Vector3(5.0f, 0.0f, 0.0f)));
    WalkAll({agent}, 600);
    EXPECT_NEAR(agent->GetTransform().Position().x, 3.0f, 0.05f);
    EXPECT_NEAR(agent->RemainingDistance(), 2.0f, 0.05f);
    EXPECT_NEAR(agent->GetTransform().Forward().x, 1.0f, 1e-3f);  // faced along +x as it walked

    // Without its own turning it keeps the way it faces.
    agent->updateRotation = false;
    // Back to zero, or it would halt near z = 3 instead of reaching z = 5. This leg runs along +z
    // from x = 3, so a forward vector still along +x shows that walking did not turn it.
    agent->stoppingDistance = 0.0f;
    ASSERT_TRUE(agent->SetDestination(Vector3(3.0f, 0.0f, 5.0f)));
    WalkAll({agent}, 600);
    EXPECT_NEAR(agent->GetTransform().Position().z, 5.0f, 0.05f);
    EXPECT_NEAR(agent->GetTransform().Forward().x, 1.0f, 1e-3f);
}

TEST_F(NavTest, TwoAgentsCrossBetweenRoomsThroughTheDoorwayOnly) {
    // Two rooms side by side, the wall between them open only in its middle (z in [-1, 1]).
    Floor(8.0f);
    Wall(-0.25f, 0.25f, -8.0f, -1.0f);
    Wall(-0.25f, 0.25f, 1.0f, 8.0f);
    ASSERT_TRUE(mesh().Build());
    NavMeshAgent* a = Agent("A", Vector3(-5.0f, 0.0f, -5.0f));
    NavMeshAgent* b = Agent("B", Vector3(5.0f, 0.0f, 5.0f));
    // The two paths to the doorway mirror each other in length, so the different speeds bring the
    // agents there at different times.
    b->speed = 2.0f;
    device.Step();
    ASSERT_TRUE(a->SetDestination(Vector3(5.0f, 0.0f, -5.0f)));
    ASSERT_TRUE(b->SetDestination(Vector3(-5.0f, 0.0f, 5.0f)));
    bool aCrossedInTheDoor = false, bCrossedInTheDoor = false;
    for (int f = 0; f < 900; ++f) {
        const float ax = a->GetTransform().Position().x, bx = b->GetTransform().Position().x;
        // One frame at a time, so that the x before and after it shows the very frame in which an
        // agent passes the wall's middle at x = 0. WalkAll still checks both against the walls.
        WalkAll({a, b}, 1);
        if (ax < 0.0f && a->GetTransform().Position().x >= 0.0f)
            aCrossedInTheDoor = std::abs(a->GetTransform().Position().z) < 1.0f;
        if (bx > 0.0f && b->GetTransform().Position().x <= 0.0f)
            bCrossedInTheDoor = std::abs(b->GetTransform().Position().z) < 1.0f;
    }
    EXPECT_TRUE(aCrossedInTheDoor);
    EXPECT_TRUE(bCrossedInTheDoor);
    EXPECT_NEAR(Across(a->GetTransform().Position(), Vector3(5.0f, 0.0f, -5.0f)), 0.0f, 0.05f);
    EXPECT_NEAR(Across(b->GetTransform().Position(), Vector3(-5.0f, 0.0f, 5.0f)), 0.0f, 0.05f);
}

TEST_F(NavTest, RefusedDestinationsLeaveThePathAndAreLoggedOncePerCause) {
    Floor(5.0f);
    ASSERT_TRUE(mesh().Build());
    NavMeshAgent* agent = Agent("Walker", Vector3(-3.0f, 0.0f, 0.0f));
    ASSERT_TRUE(agent->SetDestination(Vector3(3.0f, 0.0f, 0.0f)));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Repeated over several frames to show that the log stays at one line per cause. The two
    // unreachable points share a cause, so their six refusals give one line; the NaN point and the
    // warp have a line each.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(agent->SetDestination(Vector3(30.0f, 0.0f, 0.0f)));  // off the mesh
        EXPECT_FALSE(agent->SetDestination(Vector3(0.0f, 10.0f, 0.0f)));  // high above it
        EXPECT_FALSE(agent->SetDestination(Vector3(nan, 0.0f, 0.0f)));
        EXPECT_FALSE(agent->Warp(Vector3(0.0f, 0.0f, 30.0f)));
        device.Step();
    }
    // The refusals must not have cleared or replaced the accepted path to x = 3.
    EXPECT_TRUE(agent->HasPath());
    EXPECT_NEAR(agent->Destination().x, 3.0f, 0.05f);
    EXPECT_EQ(device.Log().Count("NavMeshAgent on 'Walker': the destination"), 1);
    EXPECT_EQ(device.Log().Count("NavMeshAgent on 'Walker': SetDestination was given the point"), 1);
    EXPECT_EQ(device.Log().Count("NavMeshAgent on 'Walker': Warp to"), 1);
}

TEST_F(NavTest, AnAgentFarFromTheMeshStaysWhereItIsAndSaysSoOnce) {
    Floor(5.0f);
    ASSERT_TRUE(mesh().Build());
    NavMeshAgent* agent = Agent("Flyer", Vector3(0.0f, 20.0f, 0.0f));
    EXPECT_FALSE(agent->SetDestination(Vector3(1.0f, 0.0f, 1.0f)));
    device.RunFrames(5);
    EXPECT_FALSE(agent->IsOnNavMesh());
    // It is neither pulled down to the mesh nor moved in any other way.
    EXPECT_EQ(agent->GetTransform().Position(), Vector3(0.0f, 20.0f, 0.0f));
    EXPECT_EQ(device.Log().Count("NavMeshAgent on 'Flyer': it is not close enough"), 1);

    // Warped onto the floor it walks.
    ASSERT_TRUE(agent->Warp(Vector3(0.0f, 0.5f, 0.0f)));
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_NEAR(agent->GetTransform().Position().y, 0.0f, 0.15f);
    EXPECT_TRUE(agent->SetDestination(Vector3(1.0f, 0.0f, 1.0f)));
}

TEST_F(NavTest, AStoppedAgentKeepsItsPathAndResumes) {
    Floor(10.0f);
    ASSERT_TRUE(mesh().Build());
    NavMeshAgent* agent = Agent("Walker", Vector3(-5.0f, 0.0f, 0.0f));
    ASSERT_TRUE(agent->SetDestination(Vector3(5.0f, 0.0f, 0.0f)));
    device.RunFrames(30);
    agent->isStopped = true;
    // The held position is read after a frame with isStopped set, so that anything the agent does
    // in the frame of stopping is not taken for drift.
    device.Step();
    const Vector3 held = agent->GetTransform().Position();
    device.RunFrames(30);
    EXPECT_EQ(agent->GetTransform().Position(), held);
    EXPECT_EQ(agent->velocity, Vector3(0.0f));
    EXPECT_TRUE(agent->HasPath());
    agent->isStopped = false;
    WalkAll({agent}, 600);
    EXPECT_NEAR(agent->GetTransform().Position().x, 5.0f, 0.05f);
}

TEST_F(NavTest, ASetVelocityMovesTheAgentAlongTheFloorNotOffIt) {
    Floor(3.0f);
    ASSERT_TRUE(mesh().Build());
    NavMeshAgent* agent = Agent("Pushed", Vector3(0.0f));
    agent->acceleration = 0.0f;  // it keeps what it is given
    device.Step();
    // 120 frames at 3 m/s would carry it 6 m, twice the distance to the floor's edge at x = 3, so
    // it is the mesh that ends the motion.
    for (int f = 0; f < 120; ++f) {
        agent->velocity = Vector3(3.0f, 0.0f, 0.0f);  // as a root-motion pass sets it each frame
        device.Step();
    }
    // It went to the floor's edge, less its radius, and no farther.
    EXPECT_NEAR(agent->GetTransform().Position().x, 2.5f, 0.2f);
    // A velocity that is not finite is dropped to zero and logged, so it never reaches the
    // position.
    agent->velocity = Vector3(std::numeric_limits<float>::infinity(), 0.0f, 0.0f);
    device.Step();
    EXPECT_EQ(agent->velocity, Vector3(0.0f));
    EXPECT_TRUE(device.Log().Contains("NavMeshAgent on 'Pushed': its velocity was set to"));
}

// A body whose walk clip sets its agent's pace, as a root-motion pass does.
class RootMotionWalker : public Behaviour {
public:
    // Turns the frame's root displacement back into a speed: 0.025 m in a 1/60 s frame gives 1.5
    // m/s. The agent and the animator must sit on the same object as this behaviour.
    void OnAnimatorMove() override {
        GetComponent<NavMeshAgent>()->velocity =
            GetComponent<Animator>()->DeltaPosition() / Time::deltaTime();
    }
};

TEST_F(NavTest, ARootMotionPassSetsThePaceTheAgentWalksItsPathAt) {
    Floor(10.0f);
    ASSERT_TRUE(mesh().Build());
    NavMeshAgent* agent = Agent("Soldier", Vector3(-5.0f, 0.0f, 0.0f));
    // The clip moves the body along its own +z, so the body has to face +x for that pace to point
    // along the path.
    agent->GetTransform().SetRotation(Euler(Vector3(0.0f, 90.0f, 0.0f)));  // facing its goal
    AnimationClip* walk = world().Assets().Create<AnimationClip>("walk");
    walk->length = 1.0f;
    // The walk takes longer than the one-second clip, which must repeat to go on setting the pace.
    walk->wrapMode = WrapMode::Loop;
    walk->rootVelocity = Vector3(0.0f, 0.0f, 1.5f);
    Animator* animator = agent->GetGameObject().AddComponent<Animator>();
    ASSERT_TRUE(animator->AddState({"walk", Ref<AnimationClip>(walk), "", ""}));
    agent->GetGameObject().AddComponent<RootMotionWalker>();
    ASSERT_TRUE(agent->SetDestination(Vector3(5.0f, 0.0f, 0.0f)));
    device.RunFrames(61);
    // The clip's 1.5 m/s, plus what the agent's own steering adds in a frame, not the agent's 3.5 m/s.
    const float walked = agent->GetTransform().Position().x + 5.0f;
    // 61 frames at 1.5 m/s make about 1.525 m. Steering can add at most acceleration / 60 m/s to
    // the pace in a frame, which over one second is as many metres; the last 0.05 covers the odd
    // frame.
    EXPECT_GT(walked, 1.5f);
    EXPECT_LT(walked, 1.5f + agent->acceleration / 60.0f + 0.05f);
    WalkAll({agent}, 600);
    EXPECT_NEAR(agent->GetTransform().Position().x, 5.0f, 0.05f);
}

TEST_F(NavTest, AgentsAreSteppedOnlyWhileEnabledAndInTheOrderTheyWereEnabled) {
    Floor(10.0f);
    ASSERT_TRUE(mesh().Build());
    NavMeshAgent* a = Agent("A", Vector3(-5.0f, 0.0f, 0.0f));
    NavMeshAgent* b = Agent("B", Vector3(-5.0f, 0.0f, 3.0f));
    EXPECT_EQ(mesh().Agents(), (std::vector<NavMeshAgent*>{a, b}));
    a->SetEnabled(false);
    EXPECT_EQ(mesh().Agents(), (std::vector<NavMeshAgent*>{b}));
    a->SetEnabled(true);
    // Enabling again puts an agent at the back of the list, not in its former place.
    EXPECT_EQ(mesh().Agents(), (std::vector<NavMeshAgent*>{b, a}));
    ASSERT_TRUE(a->SetDestination(Vector3(5.0f, 0.0f, 0.0f)));
    // Disabled just after it was given a path, so a position that stays put shows that it is no
    // longer stepped, not that it had nowhere to go.
    a->SetEnabled(false);
    const Vector3 placed = a->GetTransform().Position();
    device.RunFrames(30);
    EXPECT_EQ(a->GetTransform().Position(), placed);
    // Deactivating the whole object takes its agent off the list just as disabling the component
    // does.
    b->GetGameObject().SetActive(false);
    EXPECT_EQ(mesh().Agents(), std::vector<NavMeshAgent*>{});
    // Enabled again, it is a fresh agent with no path.
    a->SetEnabled(true);
    EXPECT_FALSE(a->HasPath());
}

TEST_F(NavTest, AnAgentMovedByOthersTakesItsPlaceThereAndPlansAgain) {
    Floor(10.0f);
    ASSERT_TRUE(mesh().Build());
    NavMeshAgent* agent = Agent("Walker", Vector3(-5.0f, 0.0f, 0.0f));
    ASSERT_TRUE(agent->SetDestination(Vector3(5.0f, 0.0f, 0.0f)));
    device.Step();
    agent->GetTransform().SetPosition(Vector3(0.0f, 0.0f, 6.0f));
    device.Step();
    // One frame's walking covers only some centimetres, so z stays near 6 if the agent accepted
    // the new place, and would be near 0 if it had been put back on its old path.
    EXPECT_GT(agent->GetTransform().Position().z, 5.8f);
    WalkAll({agent}, 600);
    EXPECT_NEAR(Across(agent->GetTransform().Position(), Vector3(5.0f, 0.0f, 0.0f)), 0.0f, 0.05f);
}

TEST_F(NavTest, TheSameLevelAndOrdersGiveTheSamePositions) {
    auto run = [this](Device& d) {
        // Makes d the device that the fixture's helpers create their objects on, so each run has
        // its own level.
        DeviceScope in(d);
        Floor(10.0f);
        Wall(-0.5f, 0.5f, -6.0f, 6.0f);
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 4; ++i) agents.push_back(Agent("A", Vector3(-5.0f, 0.0f, -4.0f + 2.0f * i)));
        d.Step();
        // Starts at z = -4, -2, 0, 2 are paired with goals at z = 4, 2, 0, -2, so the agents'
        // routes cross.
        for (int i = 0; i < 4; ++i) agents[i]->SetDestination(Vector3(5.0f, 0.0f, 4.0f - 2.0f * i));
        std::vector<Vector3> trace;
        // Every frame's positions are kept, 800 in all, so runs that part midway and meet again at
        // the end still differ.
        for (int f = 0; f < 200; ++f) {
            d.Step();
            for (NavMeshAgent* a : agents) trace.push_back(a->GetTransform().Position());
        }
        return trace;
    };
    Device first(MakeSettings()), second(MakeSettings());
    // Compared without a tolerance: the same steps must give equal floats, not merely close ones.
    EXPECT_EQ(run(first), run(second));
}

}  // namespace
