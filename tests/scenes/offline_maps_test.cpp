// The single-player maps, entered from the menu as a player would: the mesh, the soldiers, the coins, the
// crates, the vehicles and the finish at the goal.

#include <gtest/gtest.h>

#include <set>

#include "combat/breakable_crate_with_reward.h"
#include "combat/enemy_set_inventory.h"
#include "combat/game_agent_hooks.h"
#include "combat/money_pickup_orma.h"
#include "combat/mp_menu_from_game.h"
#include "combat/spawn_point.h"
#include "combat/vehicle_controls.h"
#include "combat/vehicle_script_new.h"
#include "combat/vehicle_templates.h"
#include "platform/agents/agent_base.h"
#include "platform/agents/agent_spawner.h"
#include "platform/agents/formation_follower.h"
#include "platform/agents/squad_captain.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/object_template.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/nav/nav_mesh.h"
#include "platform/touch/input_rig.h"
#include "platform/touch/touch_button.h"
#include "platform/ui/widgets.h"
#include "shell/score_manager.h"
#include "tests/scenes/offline_level_fixture.h"

namespace {

// Enters the single-player maps through the menu and checks what play does to the world, the
// scores and the clock. This parameterised fixture runs one broad check on each map, while
// OfflineMapTest further down enters map 0 afresh for each test and follows single events: a
// pickup, a kill, a ride, the end of a level. Both use the device and helpers of OfflineLevelTest.
// A test acts on the level, lets the device run for some frames or seconds, then reads the result,
// because nothing moves on between those runs.
class OfflineMapsTest : public OfflineLevelTest, public ::testing::WithParamInterface<int> {};

TEST_P(OfflineMapsTest, EachMapLoadsFromTheMenuWithItsMeshPlayerAndSoldiersThatSpawnAndMove) {
    // A fatal assertion inside EnterMap only returns from EnterMap, so the wrapper is what stops
    // this test when the map was not reached.
    ASSERT_NO_FATAL_FAILURE(EnterMap(GetParam()));
    ASSERT_TRUE(Player());
    NavMesh* mesh = NavMesh::Current();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->HasMesh());
    ASSERT_NE(ScoreManager::InstanceSM.Get(), nullptr);
    EXPECT_TRUE(ScoreManager::InstanceSM->isSinglePlayer);
    EXPECT_TRUE(ScoreManager::InstanceSM->IsKeepingProgress());
    size_t spawned = 0;
    // The living agents are summed over the spawners, so one idle spawner does not fail a map;
    // only a map where none has an agent does.
    for (AgentSpawner* spawner : World::Current().FindObjectsOfType<AgentSpawner>())
        spawned += spawner->Alive().size();
    EXPECT_GT(spawned, 0u);
    size_t squadMembers = 0;
    for (SquadCaptain* captain : World::Current().FindObjectsOfType<SquadCaptain>())
        squadMembers += captain->Squad().size();
    EXPECT_GT(squadMembers, 0u);
    for (AgentBase* agent : AgentBase::All()) {
        const auto* look = agent->GetComponent<EnemySetInventory>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->hoodMaterials.size(), static_cast<size_t>(EnemySetInventory::MATERIAL_COUNT));
        // The cast gives null both for an agent without hooks and for hooks of another type, and
        // the assertion below stops the test before either is dereferenced.
        const auto* hooks = dynamic_cast<const GameAgentHooks*>(agent->hooks.get());
        ASSERT_NE(hooks, nullptr);
        EXPECT_TRUE(hooks->kill.coinPickup.Contains<MoneyPickupORMA>());
    }
    std::vector<Vector3> before;
    for (AgentBase* agent : AgentBase::All()) before.push_back(agent->GetTransform().Position());
    device.RunFor(3.0);
    int moved = 0;
    // Checking both sizes keeps the index valid if the list shrinks during the three seconds: with
    // 12 places noted and 10 agents left, indices 0 to 9 are compared. A distance of 0.4 adds 0
    // and one of 0.6 adds 1, so small shifts do not count as moving.
    for (size_t i = 0; i < before.size() && i < AgentBase::All().size(); ++i)
        moved += glm::length(AgentBase::All()[i]->GetTransform().Position() - before[i]) > 0.5f ? 1 : 0;
    EXPECT_GT(moved, 0);
    EXPECT_EQ(device.Log().ErrorCount(), 0);
}

// Range leaves out its end, giving maps 0 to 4, the rows EnterMap accepts.
INSTANTIATE_TEST_SUITE_P(Maps, OfflineMapsTest, ::testing::Range(0, 5));

}  // namespace

namespace {

class OfflineMapTest : public OfflineLevelTest {
protected:
    // GoogleTest skips the test body after a fatal failure here, so the tests below can take the
    // level as loaded.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(EnterMap(0)); }
    // Every soldier out of the way, so the player's own actions are what a test sees.
    void ClearSoldiers() {
        // The spawners are switched off first, so that none is left running to replace the
        // soldiers destroyed next.
        for (AgentSpawner* spawner : World::Current().FindObjectsOfType<AgentSpawner>())
            spawner->SetEnabled(false);
        // The loop walks a copy of the list, since destroying agents may change All() and that
        // would invalidate a loop running over it directly.
        for (AgentBase* agent : std::vector<AgentBase*>(AgentBase::All()))
            World::Current().Destroy(&agent->GetGameObject());
        device.RunFrames(2);
    }
    // Looks the manager up on each call and dereferences it unchecked, so it needs a level that
    // has one.
    ScoreManager& Scores() { return *ScoreManager::InstanceSM.Get(); }
};

TEST_F(OfflineMapTest, ACoinPaysItsValueOnceAndIsGoneAfterItsSound) {
    ClearSoldiers();
    std::vector<MoneyPickupORMA*> coins = World::Current().FindObjectsOfType<MoneyPickupORMA>();
    ASSERT_FALSE(coins.empty());
    // The coin is destroyed during the test. The Ref then tests false, where the plain pointer in
    // the list would dangle.
    Ref<MoneyPickupORMA> coin(coins.front());
    const Vector3 at = coin->GetTransform().Position();
    const int before = Scores().currentCoins;
    const int value = coin->moneyToGive;
    // Place sets the feet, so the coin's own height is replaced by 0. It also runs two frames,
    // within which the coin has to pay: 20 coins and a value of 5 must give 25 here, and still 25
    // after the second step.
    ASSERT_NO_FATAL_FAILURE(Place(Vector3(at.x, 0.0f, at.z), 0.0f));
    EXPECT_EQ(Scores().currentCoins, before + value);
    ASSERT_TRUE(coin) << "it waits for its sound";
    // Stepping off and on again while its sound plays pays nothing more.
    ASSERT_NO_FATAL_FAILURE(Place(Vector3(at.x + 3.0f, 0.0f, at.z), 0.0f));
    if (coin) {
        ASSERT_NO_FATAL_FAILURE(Place(Vector3(at.x, 0.0f, at.z), 0.0f));
    }
    EXPECT_EQ(Scores().currentCoins, before + value);
    device.RunFor(3.0);
    EXPECT_FALSE(coin);
}

TEST_F(OfflineMapTest, ThePlayersShotsBreakACrateWhichLeavesItsRewardsWhereItStood) {
    ClearSoldiers();
    std::vector<BreakableCrateWithReward*> crates =
        World::Current().FindObjectsOfType<BreakableCrateWithReward>();
    ASSERT_FALSE(crates.empty());
    Ref<BreakableCrateWithReward> crate(crates.front());
    // Position and coin count are taken before the shots: the crate will be gone when its place is
    // needed, and the map already holds coins, so only the increase shows the reward.
    const Vector3 at = crate->GetTransform().Position();
    const size_t coinsBefore = World::Current().FindObjectsOfType<MoneyPickupORMA>().size();
    // Four metres short of it on the player's side, facing it.
    const Vector3 away = glm::normalize(Vector3(0.0f, 0.0f, -1.0f));
    // Yaw 0 looks along +z, so the player stands on the lower z side: a crate at z = 10 puts him
    // at z = 6.
    ASSERT_NO_FATAL_FAILURE(Place(at + away * 4.0f, 0.0f));
    Hold("Attack", 2.0);
    EXPECT_FALSE(crate) << "the crate still stands";
    std::vector<MoneyPickupORMA*> coins = World::Current().FindObjectsOfType<MoneyPickupORMA>();
    EXPECT_EQ(coins.size(), coinsBefore + 1);
    bool rewardThere = false;
    for (MoneyPickupORMA* coin : coins)
        rewardThere |= glm::length(coin->GetTransform().Position() - at) < 1.0f;
    EXPECT_TRUE(rewardThere);
}

TEST_F(OfflineMapTest, ThePlayerKillsASoldierForAPointAndHisDeathScoresForTheEnemyUntilHeIsBackAtAStart) {
    ClearSoldiers();
    // Made straight from the template, as the spawners are off. The player is then placed six
    // metres away on the -z side, looking at it.
    Ref<GameObject> soldier =
        ObjectTemplate(offline_level::SOLDIER).Instantiate(Vector3(0.0f, 0.0f, 0.0f), IdentityRotation());
    device.RunFrames(2);
    ASSERT_NO_FATAL_FAILURE(Place(Vector3(0.0f, 0.0f, -6.0f), 0.0f));
    const int blue = Scores().teamBlueScore;
    Hold("Attack", 2.0);
    EXPECT_EQ(Scores().teamBlueScore, blue + 1);
    // The soldier may already be removed or still lie there dead. The null test comes first, so a
    // removed one is never dereferenced.
    EXPECT_TRUE(!soldier || soldier->GetComponent<AgentBase>()->IsDead());

    // This pointer is used again after the respawn, which relies on the player's object being
    // revived and not replaced.
    auto* health = Player()->GetComponent<hx_DamageHandler>();
    const int red = Scores().teamRedScore;
    health->Damage(hx_DamageInfo{.Damage = 1000.0f});
    device.RunFrames(3);
    EXPECT_EQ(Scores().teamRedScore, red + 1);
    EXPECT_FALSE(Player()->GetComponent<hx_PlayerEventHandler>()->InputAllowGameplay.Get());
    device.RunFor(4.0);
    EXPECT_FALSE(health->IsDead());
    EXPECT_TRUE(Player()->GetComponent<hx_PlayerEventHandler>()->InputAllowGameplay.Get());
    bool atStart = false;
    // Whichever start was chosen will do, so being within 1.5 metres of one of them is enough.
    for (SpawnPoint* point : World::Current().FindObjectsOfType<SpawnPoint>())
        atStart |= glm::length(point->GetTransform().Position() - Player()->GetTransform().Position()) < 1.5f;
    EXPECT_TRUE(atStart);
}

}  // namespace

namespace {

TEST_F(OfflineMapTest, TheFirstMapHoldsAParkedHelicopterAndJeepThePlayerGetsInAndOutOf) {
    ClearSoldiers();
    std::set<std::string> vehicles;
    VehicleScriptNEW* helicopter = nullptr;
    for (VehicleScriptNEW* seat : World::Current().FindObjectsOfType<VehicleScriptNEW>()) {
        ASSERT_TRUE(seat->vehicle);
        vehicles.insert(seat->vehicle->GetName());
        if (seat->vehicle->GetName() == VehicleTemplates::HELICOPTER) helicopter = seat;
    }
    // The set drops repeated names, so this checks which kinds of vehicle are present, not how
    // many of each.
    EXPECT_EQ(vehicles, (std::set<std::string>{VehicleTemplates::HELICOPTER, VehicleTemplates::JEEP}));
    ASSERT_NE(helicopter, nullptr);
    // Beside its hull, facing it, within the use ray's reach.
    const Vector3 at = helicopter->vehicle->GetTransform().Position();
    // Yaw 90 looks along +x, hence the place on the lower x side. With the hull's centre at x = 20
    // and a size of 4, the player stands at 20 - 2 - 1.2 = 16.8.
    ASSERT_NO_FATAL_FAILURE(
        Place(Vector3(at.x - VehicleTemplates::HELICOPTER_SIZE.x / 2 - 1.2f, 0.0f, at.z), 90.0f));
    // Kept from before boarding, because the ride deactivates the player and a lookup by name
    // might then miss him.
    Ref<GameObject> player = Player();
    Rig().TapButton(VehicleControls::INTERACT);
    device.RunFor(1.0);
    EXPECT_FALSE(player->ActiveSelf()) << "the player is held in the helicopter";
    EXPECT_TRUE(helicopter->inVehicle);
    Hold(VehicleControls::INTERACT, 0.1);
    device.RunFor(1.0);
    EXPECT_TRUE(player->ActiveSelf());
    EXPECT_FALSE(helicopter->inVehicle);
    EXPECT_EQ(player->GetTransform().Parent(), nullptr);
}

}  // namespace

namespace {

TEST_F(OfflineMapTest,
       TheFiftiethKillShowsTheFinishScreenStopsTimeAfterThreeSecondsAndPlayAgainStartsAtZero) {
    // Blue is one short of the goal, so a single death ends the level. Red gets a value other than
    // 0 so that the zero after playing again shows a real reset.
    Scores().teamBlueScore = ScoreManager::OFFLINE_GOAL - 1;
    Scores().teamRedScore = 7;
    ASSERT_FALSE(AgentBase::All().empty());
    AgentBase* last = AgentBase::All().front();
    last->GetComponent<hx_DamageHandler>()->Damage(hx_DamageInfo{.Damage = 1000.0f});
    device.RunFrames(2);
    EXPECT_EQ(Scores().teamBlueScore, 0) << "a finished level leaves nothing to carry on from";
    Ref<GameObject> screen = GameObject::Find(offline_level::FINISH_SCREEN);
    ASSERT_TRUE(screen);
    EXPECT_EQ(GameObject::Find(offline_level::FINISH_TEXT)->GetComponent<Text>()->text,
              "Your team won !!! You received 2000 XP and 500 C");
    // The two checks bracket the three-second delay: time still runs after about 2.5 seconds and
    // has stopped after about 3.5.
    device.RunFor(2.5);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    device.RunFor(1.0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);

    ASSERT_TRUE(Press(offline_level::PLAY_AGAIN_BUTTON));
    // No frame runs between the click and this check, so the click itself must restore the time
    // scale.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    ASSERT_TRUE(RunUntilScene(device, SceneNames::LOADING));
    ASSERT_TRUE(RunUntilScene(device, SceneNames::OFFLINE_MAPS[0], 20.0));
    device.RunFor(1.0);
    EXPECT_EQ(ScoreManager::InstanceSM->teamBlueScore, 0);
    EXPECT_EQ(ScoreManager::InstanceSM->teamRedScore, 0);
    EXPECT_FALSE(GameObject::Find(offline_level::FINISH_SCREEN));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace

namespace {

TEST_F(OfflineMapTest, TheLevelsLeaveButtonGoesToTheSinglePlayerMenu) {
    // It sits in the in-match menu, shown as the pause button would show it.
    std::vector<MPMenuFromGame*> leave = World::Current().FindObjectsOfType<MPMenuFromGame>(true);
    // The search includes inactive objects, since the menu starts hidden. Its parent has to be
    // activated too, as a child of an inactive object stays inactive.
    ASSERT_EQ(leave.size(), 1u);
    leave.front()->GetTransform().Parent()->GetGameObject().SetActive(true);
    device.RunFrames(2);
    leave.front()->GetComponent<TouchButton>()->Tap();
    ASSERT_TRUE(RunUntilScene(device, SceneNames::SINGLE_MODE_MENU, 20.0));
}

}  // namespace

namespace {

TEST_F(OfflineMapTest, TheFinishScreensBackButtonGoesToTheMainMenuWithTimeRunningAgain) {
    // The losing side of the same rule: red is one short and the player's own death supplies the
    // last point.
    Scores().teamRedScore = ScoreManager::OFFLINE_GOAL - 1;
    Player()->GetComponent<hx_DamageHandler>()->Damage(hx_DamageInfo{.Damage = 1000.0f});
    device.RunFrames(2);
    EXPECT_EQ(GameObject::Find(offline_level::FINISH_TEXT)->GetComponent<Text>()->text,
              "Your team lost !!! You received only 500 XP");
    device.RunFor(3.5);
    // Fatal, because the final check for running time would prove nothing if time had never
    // stopped.
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.0f);
    Ref<GameObject> back = GameObject::Find(offline_level::FINISH_BACK_BUTTON);
    ASSERT_TRUE(back);
    back->GetComponent<TouchButton>()->Tap();
    ASSERT_TRUE(RunUntilScene(device, SceneNames::MENU, 20.0));
    device.RunFrames(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
