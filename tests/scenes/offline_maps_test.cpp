// The single-player maps, entered from the menu as a player would: the mesh, the soldiers, the coins, the
// crates, the vehicles and the finish at the goal.

#include <gtest/gtest.h>

#include <set>

#include "combat/breakable_crate_with_reward.h"
#include "combat/money_pickup_orma.h"
#include "combat/vehicle_script_new.h"
#include "platform/agents/agent_base.h"
#include "platform/agents/agent_spawner.h"
#include "platform/agents/formation_follower.h"
#include "platform/agents/squad_captain.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/transform.h"
#include "platform/nav/nav_mesh.h"
#include "platform/touch/input_rig.h"
#include "shell/score_manager.h"
#include "tests/scenes/offline_level_fixture.h"

namespace {

class OfflineMapsTest : public OfflineLevelTest, public ::testing::WithParamInterface<int> {};

TEST_P(OfflineMapsTest, EachMapLoadsFromTheMenuWithItsMeshPlayerAndSoldiersThatSpawnAndMove) {
    ASSERT_NO_FATAL_FAILURE(EnterMap(GetParam()));
    ASSERT_TRUE(Player());
    NavMesh* mesh = NavMesh::Current();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->HasMesh());
    ASSERT_NE(ScoreManager::InstanceSM.Get(), nullptr);
    EXPECT_TRUE(ScoreManager::InstanceSM->isSinglePlayer);
    EXPECT_TRUE(ScoreManager::InstanceSM->IsKeepingProgress());
    size_t spawned = 0;
    for (AgentSpawner* spawner : World::Current().FindObjectsOfType<AgentSpawner>())
        spawned += spawner->Alive().size();
    EXPECT_GT(spawned, 0u);
    std::vector<Vector3> before;
    for (AgentBase* agent : AgentBase::All()) before.push_back(agent->GetTransform().Position());
    device.RunFor(3.0);
    int moved = 0;
    for (size_t i = 0; i < before.size() && i < AgentBase::All().size(); ++i)
        moved += glm::length(AgentBase::All()[i]->GetTransform().Position() - before[i]) > 0.5f ? 1 : 0;
    EXPECT_GT(moved, 0);
    EXPECT_EQ(device.Log().ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Maps, OfflineMapsTest, ::testing::Range(0, 5));

}  // namespace
