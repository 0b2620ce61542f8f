// The enemy agent's mind on a small fixed level: it notices a target in its cone and chases it, loses it
// behind a wall, shoots it with bullets marked as an agent's, runs to cover when hurt, and dies once.

#include "platform/agents/agent_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "agent_level.h"
#include "platform/engine/physics.h"
#include "platform/fps/hx_sound_gate.h"
#include "platform/nav/nav_mesh_agent.h"

using agent_test::AgentTest;
using agent_test::CountingHooks;
using agent_test::HookCounts;

TEST_F(AgentTest, ItNoticesATargetOnlyInsideItsConeAndReach) {
    struct Case {
        const char* name;
        Vector3 target;
        AgentState expected;
    };
    // The agent stands at the origin looking along +Z. The target at (8, 0, 10) is about 39
    // degrees off that line and 12.8 away, so it tests the cone and not the reach; the one at 19
    // is straight ahead and fails by distance alone.
    const Case cases[] = {
        {"ahead", Vector3(0, 0, 12), AgentState::Chase},
        {"ahead and to the side, inside the cone", Vector3(8, 0, 10), AgentState::Chase},
        {"behind", Vector3(0, 0, -12), AgentState::Idle},
        {"ahead but past its sight", Vector3(0, 0, 19), AgentState::Idle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target target = PlaceTarget(c.target);
        AgentBase* agent = Soldier("Soldier", Vector3(0, 0, 0), 0.0f, false);
        // Set to 18 so that the last row lies one unit beyond it.
        agent->viewDistance = 18.0f;
        Run(0.5);
        EXPECT_EQ(agent->State(), c.expected);
        // Target and agent both go, and a frame runs, before the next row. A target left ahead of
        // the next agent would be noticed in a row that expects Idle.
        world().Destroy(target.object);
        world().Destroy(&agent->GetGameObject());
        device.Step();
    }
}

TEST_F(AgentTest, ItChasesWhatItSeesAndSearchesWhereItLostItBehindAWall) {
    // The wall lies across the line between agent and target at z 8 to 9. The target starts in
    // front of it at z 6 and is later put behind it at z 14.
    Wall(-6.0f, 6.0f, 8.0f, 9.0f);
    Target target = PlaceTarget(Vector3(0, 0, 6));
    AgentBase* agent = Soldier("Soldier", Vector3(0, 0, -10));
    // The agent starts 16 away from the target, so it has to walk about 4 before it may shoot.
    // That keeps Chase and Attack apart in time.
    agent->attackDistance = 12.0f;
    Run(0.5);
    ASSERT_EQ(agent->State(), AgentState::Chase);
    EXPECT_GT(agent->GetTransform().Position().z, -9.5f) << "it walks towards the target";
    Run(2.0);
    ASSERT_EQ(agent->State(), AgentState::Attack) << "within reach it stops to shoot";
    // A distance of 12 from z 6 is reached at z -6; staying below -5 shows that it stopped there
    // and did not walk on to the target.
    EXPECT_LT(agent->GetTransform().Position().z, -5.0f);

    // Behind the wall it is out of sight: the agent walks to where it saw it last, then stands.
    target.object->GetTransform().SetPosition(Vector3(0, 0, 14));
    // A single frame is enough to leave Attack for Search, since sight is checked again as the
    // agent thinks.
    device.Step();
    EXPECT_FALSE(agent->Sees(target.object->GetTransform()));
    EXPECT_EQ(agent->State(), AgentState::Search);
    Run(8.0);
    EXPECT_EQ(agent->State(), AgentState::Idle);
    // The place of last sight is z 6, on the agent's side of the wall. Walking to the target's
    // real place at z 14 would fail here.
    EXPECT_LT(Across(agent->GetTransform().Position(), Vector3(0, 0, 6)), 1.0f);
}

TEST_F(AgentTest, ItShootsATargetInRangeWithAgentsBulletsThatHurtOnlyThroughTheHandler) {
    Target target = PlaceTarget(Vector3(0, 0, 8));
    AgentBase* agent = Soldier("Soldier", Vector3(0, 0, 0));
    Run(1.0);
    EXPECT_EQ(agent->State(), AgentState::Attack);
    const hx_Shooter* shooter = agent->GetComponentInChildren<hx_Shooter>();
    // More than one shot is required, so that the sum below tests repeated hits and not just the
    // first.
    ASSERT_GT(shooter->ShotCount(), 1);
    // The loss must match the number of shots exactly: a bullet that hurt twice, or one that
    // missed, would break the equation.
    EXPECT_FLOAT_EQ(target.health->CurrentHealth, 100.0f - agent_test::SHOT_DAMAGE * shooter->ShotCount())
        << "each shot hurts the handler once";
    EXPECT_TRUE(target.messages->got.empty()) << "an agent's bullet sends no damage message";
    EXPECT_LT(Across(agent->GetTransform().Position(), Vector3(0, 0, 0)), 0.5f) << "it stands to shoot";
}

TEST_F(AgentTest, HurtBelowItsCoverHealthItRunsToAPlaceTheTargetCannotSee) {
    // A wall to the agent's right, between that side and the target.
    Wall(5.0f, 9.0f, 1.0f, 2.0f);
    Target target = PlaceTarget(Vector3(0, 0, 12));
    AgentBase* agent = Soldier("Soldier", Vector3(0, 0, 0), 0.0f, false);
    // The threshold is set before the hit, and the 60 points have to bring the agent's health
    // below it for the run to cover to begin.
    agent->coverHealth = 50.0f;
    agent->GetComponent<AgentHealth>()->Damage(60.0f);
    Run(0.2);
    ASSERT_EQ(agent->State(), AgentState::Cover);
    Run(2.5);
    // Looks from the agent's eyes towards 1.6 above the target's position. The first thing hit
    // must be the wall, so the test accepts any hidden place and does not fix one spot.
    const Vector3 eye = agent->GetTransform().Position() + Vector3(0, agent->eyeHeight, 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast(eye, target.object->GetTransform().Position() + Vector3(0, 1.6f, 0), hit));
    EXPECT_EQ(hit.Root()->GetGameObject().GetName(), "Wall") << "the wall stands between it and the target";
    Run(1.0);
    // Which state follows depends on whether it sees the target again, so only the end of Cover is
    // required.
    EXPECT_NE(agent->State(), AgentState::Cover) << "after its cover time it fights again";
}

TEST_F(AgentTest, ItDiesOnceRunningTheKillHookAndLeavesItsBodyForItsDelay) {
    // The hooks report into this object through its address, so the test can read the counts after
    // the agent itself is gone.
    HookCounts counts;
    AgentBase* agent =
        Soldier("Soldier", Vector3(0, 0, 0), 0.0f, true, std::make_unique<CountingHooks>(&counts));
    agent->deadBody = ObjectTemplate("Body");
    agent->bodyRemoveDelay = 2.0f;
    // Watches the soldier without holding it, and turns empty once it is destroyed. The plain
    // pointers must not be used after that frame.
    Ref<GameObject> soldier(&agent->GetGameObject());
    AgentHealth* health = agent->GetComponent<AgentHealth>();
    AgentGun* gun = agent->GetComponentInChildren<AgentGun>();
    ASSERT_NE(gun, nullptr);
    device.Step();
    health->Damage(100.0f);
    // A second deadly hit and a direct Die() follow in the same frame, while the object still
    // exists. The kill hook must still have run only once.
    health->Damage(100.0f);
    agent->Die();
    EXPECT_EQ(counts.kills, 1);
    EXPECT_EQ(counts.spawnedDeaths, 0) << "no spawner made it";
    EXPECT_FALSE(gun->IsEnabled()) << "its own behaviours are killed";
    device.Step();
    EXPECT_FALSE(soldier) << "the agent goes at once";
    Ref<GameObject> body = GameObject::FindWithTag("Body");
    ASSERT_TRUE(body);
    // The removal delay is 2.0 seconds; the extra tenth carries the run past it.
    device.RunFor(2.1);
    EXPECT_FALSE(body) << "the body goes after its delay";
}

TEST_F(AgentTest, ADisabledAgentDiesWithoutTheKillHookAndTheDeviceFactoryGivesHooks) {
    HookCounts counts;
    // The factory belongs to the class, not to one agent, and supplies the hooks here because
    // Soldier is called without any.
    AgentBase::SetHooksFactory([&counts](AgentBase&) { return std::make_unique<CountingHooks>(&counts); });
    AgentBase* agent = Soldier("Soldier", Vector3(0, 0, 0));
    EXPECT_EQ(counts.wakes, 1) << "the factory's hooks run when the agent wakes";
    agent->SetEnabled(false);
    agent->Die();
    // The agent counts as dead all the same: being disabled skips the hook, not the death.
    EXPECT_EQ(counts.kills, 0);
    EXPECT_TRUE(agent->IsDead());
    // The factory holds a reference to the local `counts`, so it must be taken out before the test
    // ends, or agents of later tests would write to a variable that no longer exists. The checks
    // above are EXPECTs, so a failed one still reaches this line.
    AgentBase::SetHooksFactory(nullptr);
}

TEST_F(AgentTest, ALostTargetThatIsDestroyedLeavesTheAgentSearchingAndThenIdle) {
    Target target = PlaceTarget(Vector3(0, 0, 10));
    AgentBase* agent = Soldier("Soldier", Vector3(0, 0, 0), 0.0f, false);
    Run(0.5);
    ASSERT_EQ(agent->State(), AgentState::Chase);
    world().Destroy(target.object);
    Run(6.0);
    // The reference must read as empty after the target is destroyed. With nothing left to find,
    // the search has to end in Idle within the six seconds.
    EXPECT_FALSE(agent->target);
    EXPECT_EQ(agent->State(), AgentState::Idle);
}

TEST_F(AgentTest, TheGunAndTheVoicePlayOnlyWhileTheirSoundSettingWasOn) {
    struct Case {
        bool stored, manager;
    };
    // The two settings are opposite in each row, so a voice or a gun that asked the wrong source
    // would fail in both.
    for (const Case& c : {Case{.stored = true, .manager = false}, Case{.stored = false, .manager = true}}) {
        SCOPED_TRACE(c.stored);
        // Both sources are in place before the soldier is made, because that is when its voice and
        // gun may first ask for them.
        hx_SoundGate::SetStoredSource([&c] { return c.stored; });
        hx_SoundGate::SetManagerSource([&c] { return c.manager; });
        Target target = PlaceTarget(Vector3(0, 0, 8));
        AgentBase* agent = Soldier("Soldier", Vector3(0, 0, 0), 0.0f, true, nullptr, true);
        device.Step();
        // Each takes its setting once: a later change does not reach it.
        hx_SoundGate::SetStoredSource([&c] { return !c.stored; });
        // Both answers are turned round after the first frame. A component that asked again at
        // each sound would now behave the opposite way and fail the counts below.
        hx_SoundGate::SetManagerSource([&c] { return !c.manager; });
        Run(0.5);
        ASSERT_EQ(agent->State(), AgentState::Attack);
        const std::vector<std::string> voice = agent->GetComponent<AudioSource>()->Played();
        const std::vector<std::string> shots =
            agent->GetComponentInChildren<AgentGun>()->GetComponent<AudioSource>()->Played();
        // The voice speaks once on noticing the target, so the count is exact. The gun keeps
        // firing, so for it only some or none is compared.
        EXPECT_EQ(std::count(voice.begin(), voice.end(), "spotted"), c.stored ? 1 : 0)
            << "the voice takes the stored setting, once it spots the target";
        EXPECT_EQ(std::count(shots.begin(), shots.end(), "shot") > 0, c.manager)
            << "the gun takes the manager's";
        world().Destroy(target.object);
        world().Destroy(&agent->GetGameObject());
        device.Step();
    }
}
