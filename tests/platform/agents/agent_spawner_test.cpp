// The spawner keeps its number of agents alive: it makes them at its points, marks them as its own, and
// replaces a dead one after its delay; the game's step for spawned agents follows its agent-died step.

#include "platform/agents/agent_spawner.h"

#include <gtest/gtest.h>

#include <memory>

#include "agent_level.h"

using agent_test::AgentTest;
using agent_test::CountingHooks;
using agent_test::HookCounts;

namespace {

// Gives the spawner unarmed soldiers to make and counts the hook calls of the agents that come to
// life during a test.
class SpawnerTest : public AgentTest {
protected:
    SpawnerTest() {
        templates->Add("Soldier", [](GameObject& root) { BuildSoldier(root, false); });
        // The factory is static and its lambda holds this fixture, so agents made by the spawner
        // add to the same counts. The destructor clears it, or a later test's agents would write
        // into a destroyed fixture.
        AgentBase::SetHooksFactory([this](AgentBase&) { return std::make_unique<CountingHooks>(&counts); });
    }
    ~SpawnerTest() override { AgentBase::SetHooksFactory(nullptr); }

    AgentSpawner* Spawner(int count) {
        Ref<GameObject> object = GameObject::Create("Spawner");
        AgentSpawner* spawner = object->AddComponent<AgentSpawner>();
        spawner->agentTemplate = ObjectTemplate("Soldier");
        spawner->count = count;
        spawner->respawnDelay = 1.0f;
        // The order matters: the test expects the first agent at x = -4 and the second at x = 4.
        for (float x : {-4.0f, 4.0f}) {
            GameObject& point = *GameObject::Create("Point");
            point.GetTransform().SetPosition(Vector3(x, 0, 0));
            spawner->spawnPoints.emplace_back(&point.GetTransform());
        }
        return spawner;
    }

    HookCounts counts;
};

}  // namespace

TEST_F(SpawnerTest, ItKeepsItsAgentsAliveAndRefillsAfterADeath) {
    AgentSpawner* spawner = Spawner(2);
    device.Step();
    std::vector<AgentBase*> alive = spawner->Alive();
    ASSERT_EQ(alive.size(), 2u);
    EXPECT_EQ(AgentBase::All().size(), 2u);
    for (AgentBase* agent : alive) {
        EXPECT_TRUE(agent->spawned);
        EXPECT_EQ(agent->spawner.Get(), spawner);
    }
    EXPECT_FLOAT_EQ(alive[0]->GetTransform().Position().x, -4.0f) << "its points in turn";
    EXPECT_FLOAT_EQ(alive[1]->GetTransform().Position().x, 4.0f);

    // The damage equals the soldier's full health of 100, so one hit kills. No frame runs before
    // the counts are read, so both hooks must be called within Damage.
    alive[0]->GetComponent<AgentHealth>()->Damage(100.0f);
    EXPECT_EQ(counts.kills, 1);
    EXPECT_EQ(counts.spawnedDeaths, 1) << "after the spawner's agent-died step";
    EXPECT_EQ(spawner->Alive().size(), 1u);
    Run(0.5);
    EXPECT_EQ(spawner->Alive().size(), 1u) << "not before its delay";
    // 0.5 + 0.7 = 1.2 seconds since the death, past the delay of 1.
    Run(0.7);
    EXPECT_EQ(spawner->Alive().size(), 2u);
    // Two first agents and one replacement.
    EXPECT_EQ(counts.wakes, 3);
}

TEST_F(SpawnerTest, ATemplateWithoutAnAgentIsRefusedWithALogLine) {
    templates->Add("Crate", [](GameObject& root) { root.SetTag("Crate"); });
    AgentSpawner* spawner = Spawner(1);
    // Swapped in before the first step, so the spawner never makes a soldier.
    spawner->agentTemplate = ObjectTemplate("Crate");
    device.Step();
    EXPECT_TRUE(spawner->Alive().empty());
    EXPECT_EQ(device.Log().ErrorCount(), 1);
}
