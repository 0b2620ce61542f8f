// The pack's enemies on small fixed levels: the melee enemy's view cone, chase and blow, the soldier's sight
// ray and its root-motion walk, the wall probes, wandering, hurt sounds and death with its force.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/weaponpack/place_pack_enemy.h"
#include "combat/weaponpack/place_pack_prop.h"
#include "pack_fixture.h"
#include "platform/core/mathf.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/rigidbody.h"

namespace {

// Drives the pack's enemies frame by frame and reads the outcome from their animator, agent, audio
// and hit points. A test places a player rig where it needs one, places the enemy from an At()
// placement, steps the world, and sends damage through Hit(). A kill makes the "DeadBody" template
// run, which records the new body in `bodies`, and Torso() reads the push from there. The
// navigation mesh has to be built before an enemy is placed, so tests that add walls build it
// again first. Tests that loop over cases destroy what they placed and take a step, so that
// nothing is left for the next case to meet.
class EnemyTest : public PackTest {
protected:
    EnemyTest() {
        templates->Add("DeadBody", [this](GameObject& root) {
            BuildPackDeadBody(root);
            bodies.push_back(Ref<GameObject>(&root));
        });
        NavMesh::Current()->Build();  // the floor's; a test with walls builds again
    }

    PackEnemyPlacement At(const Vector3& position, float yaw = 0.0f) {
        PackEnemyPlacement p;
        p.name = "Enemy";
        p.position = position;
        p.yaw = yaw;
        p.deadBody = ObjectTemplate("DeadBody");
        return p;
    }
    static void BuildMesh() { ASSERT_TRUE(NavMesh::Current()->Build()); }
    // A point `distance` across the floor from the origin, `degrees` to the right of +z.
    static Vector3 Around(float degrees, float distance) {
        // Sine goes to x and cosine to z because the angle is counted from +z: 30 degrees at 1.6 m
        // gives (0.8, 0, 1.39), ahead and to the right.
        const float r = glm::radians(degrees);
        return Vector3(std::sin(r) * distance, 0.0f, std::cos(r) * distance);
    }
    // DeltaAngle folds the angle into half a turn either way, so a small turn to the left reads as
    // -10 and not 350. The tests need the sign to tell left from right.
    static float Yaw(const Transform& t) { return Mathf::DeltaAngle(0.0f, EulerAngles(t.Rotation()).y); }
    // The dead body's torso.
    Rigidbody* Torso() const {
        // Valid only after a kill has spawned a body: at(0) throws while `bodies` is empty. It
        // always reads the first entry, so a test with several kills clears the list between them.
        return bodies.at(0)->GetTransform().GetChild(0)->GetGameObject().GetComponent<Rigidbody>();
    }
    // A body with no gravity, standing where nothing should push it.
    Rigidbody* Bystander(const Vector3& at) {
        // With gravity off, a velocity other than zero can only have come from a push, which lets
        // a test compare it with zero exactly.
        BoxCollider* box = Box("Bystander", at, Vector3(0.4f));
        auto* body = box->GetGameObject().AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        return body;
    }
    // The damage is taken inside this call, so hit points and hurt sounds can be read right after
    // it. The replacement by a dead body shows after the next step.
    static void Hit(PackEnemy<creeper>& enemy, float damage) {
        enemy.GetGameObject().SendMessageUpwards(PackMessages::DAMAGE, damage);
    }

    std::vector<Ref<GameObject>> bodies;
};

enum class Seen { WANDERS, CHASES, ATTACKS };

TEST_F(EnemyTest, TheMeleeEnemyActsOnWhereThePlayerStandsInItsCone) {
    // Worked for 58 degrees at 1.2 m: the chest is sqrt(1.2² + 0.5²) = 1.3 m away, of which 0.636
    // m is forward, and acos(0.636 / 1.3) is about 60.7 degrees, just outside. The same sum for 50
    // degrees gives about 53.6, inside. The distances bracket two limits: attack turns to chase
    // between 1.2 and 1.6 m, and sight ends between 19 and 21 m.
    struct Case {
        float degrees, distance;
        Seen seen;
    };
    // The cone is measured to the player's chest, half a metre up: 58 degrees across the floor at 1.2 m is
    // above 60 degrees to the chest.
    for (const Case& c :
         {Case{0.0f, 1.2f, Seen::ATTACKS}, Case{50.0f, 1.2f, Seen::ATTACKS}, Case{58.0f, 1.2f, Seen::WANDERS},
          Case{180.0f, 1.0f, Seen::WANDERS}, Case{30.0f, 1.6f, Seen::CHASES}, Case{0.0f, 6.0f, Seen::CHASES},
          Case{0.0f, 19.0f, Seen::CHASES}, Case{0.0f, 21.0f, Seen::WANDERS}}) {
        SCOPED_TRACE(std::to_string(c.degrees) + " degrees, " + std::to_string(c.distance) + " m");
        // The player is in place before the enemy, so the single step below is enough for the
        // enemy to decide.
        Rig rig = MakeRig(Around(c.degrees, c.distance));
        creeper& enemy = PlaceCreeper(At(Vector3(0.0f)));
        Ref<GameObject> object(&enemy.GetGameObject());
        Step();
        EXPECT_EQ(enemy.animator->GetBool("attack"), c.seen == Seen::ATTACKS);
        // Being stopped belongs to the attack alone; chasing and wandering both keep the agent
        // moving and differ in speed, which the branches below check.
        EXPECT_EQ(enemy.agent->isStopped, c.seen == Seen::ATTACKS);
        if (c.seen == Seen::CHASES) {
            EXPECT_FLOAT_EQ(enemy.agent->speed, enemy.runspeed);
            EXPECT_LT(glm::distance(enemy.agent->Destination(), rig.root->GetTransform().Position()), 0.6f);
        } else if (c.seen == Seen::WANDERS) {
            EXPECT_FLOAT_EQ(enemy.agent->speed, enemy.walkspeed);
        }
        world().Destroy(rig.root);
        world().Destroy(object.Get());
        // Lets both destructions finish; otherwise the next case could start with two players and
        // two enemies.
        Step();
    }
}

TEST_F(EnemyTest, TheMeleeEnemyRunsAtThePlayerAndItsAttackClipLandsTheBlow) {
    Rig rig = MakeRig(Vector3(0.0f, 0.0f, 8.0f));
    creeper& enemy = PlaceCreeper(At(Vector3(0.0f)));
    // Negative means the attack has not begun; the first frame with the flag set fixes the time,
    // and later frames leave it alone.
    float attackFrom = -1.0f;
    std::vector<float> blows;
    float before = rig.controller->hitpoints;
    // Six seconds at most, ending early at the second blow, since two are needed to measure the
    // loop.
    for (int f = 0; f < 6 * 60 && blows.size() < 2; ++f) {
        Step();
        if (attackFrom < 0.0f && enemy.animator->GetBool("attack")) attackFrom = Now();
        if (rig.controller->hitpoints < before - 1.0f) blows.push_back(Now());
        // Within one frame the hit points may fall by 1 at most or by 49 and more. From 100, a
        // fall to 50 passes, while a fall to 80 fails as a partial blow.
        EXPECT_FALSE(rig.controller->hitpoints < before - 1.0f && rig.controller->hitpoints > before - 49.0f);
        // Refreshed each frame, so a drop is measured against the previous frame and a slow change
        // between blows does not add up to one.
        before = rig.controller->hitpoints;
    }
    ASSERT_GE(attackFrom, 0.0f) << "it reached the player";
    const Vector3 gap = rig.root->GetTransform().Position() - enemy.GetTransform().Position();
    // Height is left out of the gap: the reach is compared across the floor.
    EXPECT_LE(std::hypot(gap.x, gap.z), enemy.attackdistance);
    ASSERT_EQ(blows.size(), 2u);
    // The clip starts as the attack does and calls the blow 0.4 s in, then each loop.
    EXPECT_NEAR(blows[0] - attackFrom, CreeperClips::BLOW_TIME, 2.5f / 60.0f);
    // Both blows are noticed in the same way, after a step, so this interval gets a tighter margin
    // than the first, where the start of the attack is sampled as well.
    EXPECT_NEAR(blows[1] - blows[0], CreeperClips::ATTACK_LENGTH, 1.5f / 60.0f);
}

TEST_F(EnemyTest, AMeleeEnemyKilledInTheFrameOfItsBlowLogsNoMissingReceiver) {
    // Killed on each frame of its first attack clip in turn: one of them is the frame its blow is due.
    const int frames = static_cast<int>(CreeperClips::ATTACK_LENGTH * 60.0f);
    // The end is included, so the frame on which the clip comes round is tried too.
    for (int killedAt = 0; killedAt <= frames; ++killedAt) {
        SCOPED_TRACE("killed " + std::to_string(killedAt) + " frames into the attack");
        Rig rig = MakeRig(Vector3(0.0f, 0.0f, 1.2f));
        creeper& enemy = PlaceCreeper(At(Vector3(0.0f)));
        const Ref<GameObject> object(&enemy.GetGameObject());
        Step();
        ASSERT_TRUE(enemy.animator->GetBool("attack"));
        Step(killedAt);
        // Read after the steps into the clip, because a blow may already have landed by then; what
        // matters is the frame of the kill.
        const float before = rig.controller->hitpoints;
        // One more than it has left, so the kill does not depend on its starting hit points.
        Hit(enemy, enemy.hitpoints + 1.0f);
        Step();
        EXPECT_FALSE(object);
        EXPECT_GE(rig.controller->hitpoints, before) << "no blow from the dead";
        world().Destroy(rig.root);
        Step();
    }
    // Checked once after the loop, so a single warning from any of the kills fails the test.
    EXPECT_EQ(device.Log().Count("has no receiver"), 0);
}

TEST_F(EnemyTest, TheSoldierWatchesOnlyAPlayerItsSightRayReaches) {
    // The player stands 1 m to the right at 6 m, a bearing of about 9.5 degrees, so that turning
    // towards it shows as a positive yaw.
    struct Case {
        const char* name;
        Vector3 player;
        bool wall;
        bool watches;
    };
    for (const Case& c : {Case{"in plain sight", Vector3(1.0f, 0.0f, 6.0f), false, true},
                          Case{"behind a wall", Vector3(1.0f, 0.0f, 6.0f), true, false},
                          Case{"behind it", Vector3(1.0f, 0.0f, -6.0f), false, false}}) {
        SCOPED_TRACE(c.name);
        Ref<GameObject> wall;
        // The wall spans x from -2 to 2 and 3 m of height at z = 3. The line to the player crosses
        // there at x = 0.5, so the wall covers it.
        if (c.wall)
            wall = &Box("Wall", Vector3(0.0f, 1.5f, 3.0f), Vector3(4.0f, 3.0f, 0.2f))->GetGameObject();
        // Built again in each case, so that the wall is in the mesh when it stands and gone from
        // it in the case after.
        BuildMesh();
        Rig rig = MakeRig(c.player);
        TrooperNPC& soldier = PlaceTrooperNPC(At(Vector3(0.0f)));
        Ref<GameObject> object(&soldier.GetGameObject());
        Step(20);
        EXPECT_EQ(soldier.agent->isStopped, c.watches);
        EXPECT_FLOAT_EQ(soldier.lookweight, c.watches ? 1.0f : 0.0f);
        // While it watches, the agent must not steer the rotation, or it would compete with the
        // turn towards the player.
        EXPECT_EQ(soldier.agent->updateRotation, !c.watches);
        if (c.watches) {
            EXPECT_GT(Yaw(soldier.GetTransform()), 1.0f) << "turning towards the player on its right";
        }
        world().Destroy(rig.root);
        world().Destroy(object.Get());
        // The reference stays empty in the cases without a wall.
        if (wall) world().Destroy(wall.Get());
        Step();
    }
}

TEST_F(EnemyTest, ASoldierWithoutAPlayerWanders) {
    // No player in the scene when it wakes, then a player that is destroyed while the soldier watches it.
    TrooperNPC& alone = PlaceTrooperNPC(At(Vector3(-5.0f, 0.0f, 0.0f)));
    // Read before the first step: an enemy placed on a level without a player has to start with an
    // empty reference and still wander.
    EXPECT_FALSE(alone.player);
    Step();
    EXPECT_TRUE(alone.agent->HasPath()) << "its first wander goal";

    Rig rig = MakeRig(Vector3(5.0f, 0.0f, 6.0f));
    TrooperNPC& watcher = PlaceTrooperNPC(At(Vector3(5.0f, 0.0f, 0.0f)));
    Step(5);
    ASSERT_TRUE(watcher.agent->isStopped) << "it sees the player";
    world().Destroy(rig.root);
    Step(30);
    // The reference empties when the player is destroyed, and the soldier has to go back from
    // watching to walking by itself.
    EXPECT_FALSE(watcher.player);
    EXPECT_FALSE(watcher.agent->isStopped);
    EXPECT_FLOAT_EQ(watcher.lookweight, 0.0f);
}

TEST_F(EnemyTest, TheSoldiersWalkClipSetsItsAgentsVelocity) {
    TrooperNPC& soldier = PlaceTrooperNPC(At(Vector3(0.0f)));
    Step(30);
    // Having a path shows that it is walking; on a standing soldier the velocity check would say
    // nothing about the clip.
    ASSERT_TRUE(soldier.agent->HasPath());
    // After each animation step the agent moves at the clip's pace along the soldier's facing.
    const Vector3 expected = soldier.GetTransform().Forward() * TrooperClips::WALK_PACE;
    EXPECT_NEAR(glm::distance(soldier.agent->velocity, expected), 0.0f, 1e-3f);
}

TEST_F(EnemyTest, TheSoldiersHeadLooksAtItsTargetWithItsLookWeight) {
    Ref<GameObject> mark = world().CreateObject("LookTarget");
    mark->GetTransform().SetPosition(Vector3(0.0f, 1.7f, 6.0f));
    // The player is needed for the weight: a soldier that watches nobody has a look weight of 0.
    // The mark hangs above the player, so head and body face the same way.
    MakeRig(Vector3(0.0f, 0.0f, 6.0f));
    PackEnemyPlacement p = At(Vector3(0.0f));
    p.lookTarget = &mark->GetTransform();
    TrooperNPC& soldier = PlaceTrooperNPC(p);
    Step(2);
    EXPECT_EQ(soldier.headLook.position, Vector3(0.0f, 1.7f, 6.0f));
    EXPECT_FLOAT_EQ(soldier.headLook.weight, 1.0f);
    EXPECT_FLOAT_EQ(soldier.headLook.bodyWeight, 0.7f);
    EXPECT_FLOAT_EQ(soldier.headLook.headWeight, 1.0f);
    EXPECT_FLOAT_EQ(soldier.headLook.eyesWeight, 1.0f);
}

TEST_F(EnemyTest, WallProbesTurnTheEnemyAwayFromWalls) {
    // `turns` counts probe turns with their sign: a wall on the right gives two to the left, one
    // on the left gives two to the right, and a wall ahead alone gives one to the right.
    struct Case {
        const char* name;
        bool right, left;
        float turns;  // probe turns this frame, +1 a turn to the right
        bool agentTurns;
    };
    const float dt = 1.0f / 60.0f;
    for (const Case& c : {Case{"a wall ahead and one on its right", true, false, -2.0f, false},
                          Case{"a wall ahead only", false, false, 1.0f, true},
                          Case{"a wall ahead and one on its left", false, true, 2.0f, false}}) {
        SCOPED_TRACE(c.name);
        std::vector<Ref<GameObject>> walls;
        auto wall = [&](float x, float z, float sx, float sz) {
            walls.emplace_back(&Box("Wall", Vector3(x, 1.5f, z), Vector3(sx, 3.0f, sz))->GetGameObject());
        };
        // Its near face is at z = 1.2. The side walls have their inner faces 1.2 m from the middle
        // and run from z = -3 to 1, beside the enemy.
        wall(0.0f, 1.3f, 6.0f, 0.2f);
        if (c.right) wall(1.3f, -1.0f, 0.2f, 4.0f);
        if (c.left) wall(-1.3f, -1.0f, 0.2f, 4.0f);
        BuildMesh();
        creeper& enemy = PlaceCreeper(At(Vector3(0.0f)));
        enemy.wanderTimer = 100.0f;  // no goal: only the probes turn it
        enemy.timer = 0.0f;
        Step();
        // One step is one frame of turning, so the expected yaw is the turns times the angle of a
        // turn times the rate times dt. The case with -2 must come out negative.
        EXPECT_NEAR(Yaw(enemy.GetTransform()),
                    c.turns * PackEnemySteps::WALL_TURN * PackEnemySteps::TURN_RATE * dt, 1e-3f);
        EXPECT_EQ(enemy.agent->updateRotation, c.agentTurns);
        world().Destroy(&enemy.GetGameObject());
        for (const Ref<GameObject>& w : walls) world().Destroy(w.Get());
        Step();
    }
}

TEST_F(EnemyTest, WanderGoalsLieAroundTheStart) {
    PackEnemyPlacement p = At(Vector3(3.0f, 0.0f, -2.0f));
    p.wanderRadius = 4.0f;
    p.wanderTimer = 0.25f;
    creeper& enemy = PlaceCreeper(p);
    std::vector<Vector3> goals;
    // Five seconds at a goal every 0.25 s allow about 20 goals; the check below asks for 10, since
    // equal neighbours are recorded once.
    for (int f = 0; f < 5 * 60; ++f) {
        Step();
        if (goals.empty() || goals.back() != enemy.agent->Destination())
            goals.push_back(enemy.agent->Destination());
    }
    EXPECT_GE(goals.size(), 10u);
    // Adding 2 to z subtracts the start's -2. The extra 0.2 m leaves room for a goal that is not
    // exactly on the random point.
    for (const Vector3& goal : goals) EXPECT_LE(std::hypot(goal.x - 3.0f, goal.z + 2.0f), 4.0f + 0.2f);
}

TEST_F(EnemyTest, AWanderGoalWithNoMeshPointNearKeepsTheGoalAndSaysSoOnce) {
    PackEnemyPlacement p = At(Vector3(0.0f));
    p.wanderTimer = 0.5f;
    p.wanderRadius = 3.0f;
    creeper& enemy = PlaceCreeper(p);
    Step();
    ASSERT_TRUE(enemy.agent->HasPath());
    const Vector3 goal = enemy.agent->Destination();
    enemy.startposition = Vector3(0.0f, 40.0f, 0.0f);  // far above the floor: no mesh within 3 m of it
    // Three seconds cover several intervals of 0.5 s, so the wander fails repeatedly, yet the
    // message may appear once.
    Step(3 * 60);
    EXPECT_EQ(enemy.agent->Destination(), goal);
    EXPECT_EQ(device.Log().Count("no navigation-mesh point lies within"), 1);
}

TEST_F(EnemyTest, HurtSoundsPlayFromListsOfAnyLength) {
    // An empty list must play nothing, a single clip has no other to alternate with and must
    // repeat, and three clips must never repeat back to back.
    for (const int count : {0, 1, 3}) {
        SCOPED_TRACE(count);
        creeper& enemy = PlaceCreeper(At(Vector3(0.0f)));
        enemy.hurtSounds.clear();
        for (int i = 0; i < count; ++i) enemy.hurtSounds.push_back(Clip("hurt" + std::to_string(i)));
        Step();
        for (int i = 0; i < 4; ++i) Hit(enemy, 10.0f);
        const std::vector<std::string>& played = enemy.audio->Played();
        ASSERT_EQ(played.size(), static_cast<size_t>(count == 0 ? 0 : 4));
        for (size_t i = 1; i < played.size(); ++i) {
            if (count == 1) {
                EXPECT_EQ(played[i], "hurt0");
            } else {
                EXPECT_NE(played[i], played[i - 1]) << "never the same clip twice running";
            }
        }
        // Four hits of 10 from 100, whatever the number of sounds: the damage does not depend on
        // the list.
        EXPECT_FLOAT_EQ(enemy.hitpoints, 60.0f);
        world().Destroy(&enemy.GetGameObject());
        Step();
    }
}

TEST_F(EnemyTest, AHitSetsGetHitForOneFrameAndBelowZeroIsSilent) {
    creeper& enemy = PlaceCreeper(At(Vector3(0.0f)));
    enemy.hurtSounds = {Clip("a"), Clip("b")};
    Step();
    Hit(enemy, 30.0f);
    Step();
    EXPECT_TRUE(enemy.animator->GetBool("gethit"));
    Step();
    EXPECT_FALSE(enemy.animator->GetBool("gethit"));
    // Both values are set alike, so no difference between them is pending when the next hit
    // arrives.
    enemy.hitpoints = -1.0f;
    enemy.oldhitpoints = -1.0f;
    const size_t heard = enemy.audio->Played().size();
    Hit(enemy, 5.0f);
    EXPECT_EQ(enemy.audio->Played().size(), heard) << "no hurt sound once the hit points are negative";
    EXPECT_FLOAT_EQ(enemy.hitpoints, -6.0f);
}

TEST_F(EnemyTest, AShotKillPushesTheDeadBodyAwayFromTheHit) {
    creeper& enemy = PlaceCreeper(At(Vector3(0.0f)));
    Ref<GameObject> object(&enemy.GetGameObject());
    Step();
    // Copied before the kill, because `enemy` refers to a destroyed object after the step.
    const Vector3 at = enemy.GetTransform().Position();
    Hit(enemy, 100.0f);
    // Sent after the damage but before the step, so the point is known by the time the dead body
    // is spawned and pushed.
    object->SendMessageUpwards(PackMessages::HIT_VECTOR, at + Vector3(0.0f, 0.8f, 0.3f));  // its front
    Step();
    EXPECT_FALSE(object) << "replaced by its dead body";
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_LT(glm::distance(bodies[0]->GetTransform().Position(), at), 1e-4f);
    Step(3);  // a physics step for its push
    EXPECT_LT(Torso()->Velocity().z, -1.0f) << "pushed back, away from the hit";
}

TEST_F(EnemyTest, AKillWithoutAFreshHitPointPushesFromTheEnemy) {
    struct Case {
        const char* name;
        bool shotEarlier;  // a "hitvector" came with an earlier hit, not with the killing one
    };
    for (const Case& c : {Case{"shot earlier, killed by a blast", true}, Case{"never shot", false}}) {
        SCOPED_TRACE(c.name);
        // Empties the list from the case before, so that index 0 is this case's body.
        bodies.clear();
        // It would move if a missing hit point were taken as (0, 0, 0): the enemy dies about 14 m
        // away, out at (10, 0, 10).
        Rigidbody* bystander = Bystander(Vector3(0.0f, 0.5f, 0.0f));  // at the world's origin
        creeper& enemy = PlaceCreeper(At(Vector3(10.0f, 0.0f, 10.0f)));
        Ref<GameObject> object(&enemy.GetGameObject());
        Step();
        if (c.shotEarlier) {
            Hit(enemy, 10.0f);
            object->SendMessageUpwards(PackMessages::HIT_VECTOR,
                                       enemy.GetTransform().Position() + Vector3(0.0f, 0.8f, 0.3f));
            // Ten frames pass, so the point from the first hit is old when the killing hit comes.
            Step(10);
        }
        Hit(enemy, 100.0f);  // a blast or a blow: no point comes with it
        Step(4);             // the death, then a physics step for its push
        ASSERT_EQ(bodies.size(), 1u);
        const Vector3 v = Torso()->Velocity();
        EXPECT_GT(v.y, 1.0f) << "pushed up, away from the enemy's feet";
        // The old point lay 0.3 m in front; a push from it would have shown up along z.
        EXPECT_NEAR(v.z, 0.0f, 1e-3f);
        EXPECT_EQ(bystander->Velocity(), Vector3(0.0f));
        world().Destroy(&bystander->GetGameObject());
        world().Destroy(bodies[0].Get());
        Step();
    }
}

}  // namespace
