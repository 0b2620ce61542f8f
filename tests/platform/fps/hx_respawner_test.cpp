/*
 * Exercises spawn point selection and timed respawning in a simulated world whose clock moves when
 * a test steps the device. The fixture fills the scene with tagged points and crates and samples
 * many random draws, and Dummy supplies an object that can die and be brought back. A typical test
 * kills through the damage handler, lets simulated time pass, then reads activity, position and
 * health. The multiplayer tests also flip the master flag and listen to the respawn event through
 * a relay, which has to exist before the respawn it should hear.
 */
#include "platform/fps/hx_respawner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/rotation_math.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/fps/hx_events.h"
#include "platform/fps/hx_fp_weapon.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_player_damage_handler.h"
#include "platform/fps/hx_player_respawner.h"
#include "platform/fps/hx_spawn_point.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

// A respawn can show only on a step, so a measured delay may miss the configured time by up to
// this much.
constexpr float FRAME = 1.0f / 60.0f;

class SpawnTest : public EngineTest {
protected:
    // The world keeps the object after the local reference ends, so the returned pointer is good
    // for as long as the object stays in the scene.
    hx_SpawnPoint* Point(const char* tag, const Vector3& at, float radius = 0.0f) {
        Ref<GameObject> object = GameObject::Create(std::string("spawn ") + tag);
        object->SetTag(tag);
        object->GetTransform().SetPosition(at);
        hx_SpawnPoint* point = object->AddComponent<hx_SpawnPoint>();
        point->Radius = radius;
        return point;
    }
    // A crate standing on the spot, which a player could not spawn into.
    void Block(const Vector3& at, bool trigger = false) {
        Ref<GameObject> crate = GameObject::Create("crate");
        // The box is centred on its object, so the lift of 0.5 makes a unit crate at ground level
        // span y 0 to 1.
        crate->GetTransform().SetPosition(at + Vector3(0.0f, 0.5f, 0.0f));
        crate->AddComponent<BoxCollider>(Vector3(1.0f))->SetTrigger(trigger);
    }
    // The placements of many draws, so a rule that holds only sometimes shows.
    std::vector<std::optional<hx_Placement>> Draws(float checkRadius, const char* tag) {
        // Lets the world take in the objects just created before a draw looks for points and
        // obstructions.
        device.Step();
        std::vector<std::optional<hx_Placement>> draws;
        // With three equally likely points, the chance that 40 draws miss one of them is about 3 *
        // (2/3)^40, under one in a million, so the "never picked" check does not fail by luck.
        for (int i = 0; i < 40; ++i) draws.push_back(hx_SpawnPoint::GetRandomPlacement(checkRadius, tag));
        return draws;
    }
};

// The points lie 10 apart, so a crate on one, reaching 0.5 sideways, cannot obstruct a check of
// radius 0.5 at another, and a position matches at most one of them.
const Vector3 RED_A{0.0f, 0.0f, 0.0f};
const Vector3 RED_B{10.0f, 0.0f, 0.0f};
const Vector3 BLUE{-10.0f, 0.0f, 0.0f};

// An object with 5 health whose start is (3, 0, 3). Passing equal minimum and maximum times makes
// its respawn delay exact instead of random.
class Dummy {
public:
    Dummy(World& world, const char* name, float minTime, float maxTime) {
        // Position, health and times are all set inside the construction bracket, so the
        // components start with them: the tests expect exactly this position and 5 health back
        // after a respawn.
        world.BeginConstruction();
        object = GameObject::Create(name);
        object->GetTransform().SetPosition(Vector3(3.0f, 0.0f, 3.0f));
        handler = object->AddComponent<hx_DamageHandler>();
        handler->MaxHealth = 5.0f;
        respawner = object->AddComponent<hx_Respawner>();
        respawner->MinRespawnTime = minTime;
        respawner->MaxRespawnTime = maxTime;
        world.EndConstruction();
    }
    // The two pointers below belong to this object's components and are valid no longer than it
    // is.
    Ref<GameObject> object;
    hx_DamageHandler* handler = nullptr;
    hx_Respawner* respawner = nullptr;
};

// Hears the respawns the master raises.
class RespawnRelay : public Behaviour {
public:
    std::vector<std::pair<std::string, Vector3>> heard;
    void Awake() override {
        // Registration happens on waking, and the subscription is a member so that it lasts as
        // long as the component.
        respawned =
            hx_Events::TRANSMIT_RESPAWN.Register(this, [this](Ref<Transform> target, hx_Placement at) {
                // Name and position are copied out, so the record stays readable whatever happens
                // to the target afterwards.
                heard.emplace_back(target->GetGameObject().GetName(), at.position);
            });
    }

private:
    Subscription respawned;
};

bool Near(const Vector3& a, const Vector3& b) {
    return glm::length(a - b) < 1e-3f;
}

}  // namespace

// Checks both directions for each case: no draw lands outside the allowed points, and each allowed
// point turns up at least once. An empty allowed list means that all 40 draws must come back
// without a placement.
TEST_F(SpawnTest, ARandomPlacementIsAClearSpawnPointOfTheTagOrAnyWhenTheTagHasNone) {
    struct Case {
        const char* name;
        std::vector<Vector3> blocked;
        float checkRadius;
        const char* tag;
        std::vector<Vector3> allowed;  // empty: no placement
    };
    // The fallback to other points depends on the tag having no points at all. When the tag has
    // points but they are blocked, the result is no placement, even though the blue one is clear.
    const Case cases[] = {
        {"a tag picks among its points", {}, 0.5f, "Red", {RED_A, RED_B}},
        {"an obstructed point is passed over", {RED_A}, 0.5f, "Red", {RED_B}},
        {"a tag nobody carries falls back to every point", {}, 0.5f, "Green", {RED_A, RED_B, BLUE}},
        {"no tag: every point", {RED_B}, 0.5f, "", {RED_A, BLUE}},
        {"a tag whose points are all obstructed gives none", {RED_A, RED_B}, 0.5f, "Red", {}},
        {"no check radius: obstruction does not count", {RED_A, RED_B}, 0.0f, "Red", {RED_A, RED_B}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Points and crates of the previous case would otherwise take part in this one's draws.
        world().ClearLoadedScenes();
        Point("Red", RED_A);
        Point("Red", RED_B);
        Point("Blue", BLUE);
        for (const Vector3& at : c.blocked) Block(at);
        std::vector<bool> seen(c.allowed.size(), false);
        for (const std::optional<hx_Placement>& draw : Draws(c.checkRadius, c.tag)) {
            ASSERT_EQ(draw.has_value(), !c.allowed.empty());
            if (!draw) continue;
            bool allowed = false;
            for (size_t i = 0; i < c.allowed.size(); ++i) {
                if (Near(draw->position, c.allowed[i])) seen[i] = allowed = true;
            }
            EXPECT_TRUE(allowed) << "placed at " << draw->position.x << ", " << draw->position.z;
        }
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_TRUE(seen[i]) << "never picked allowed point " << i;
    }
}

// The scene grows through the test without being cleared: first empty, then one inactive point,
// then an active point under a trigger crate.
TEST_F(SpawnTest, NoSpawnPointInactivePointsAndTriggersGiveWhatTheyShould) {
    EXPECT_FALSE(Draws(0.5f, "")[0].has_value()) << "no spawn point";
    hx_SpawnPoint* hidden = Point("Red", RED_A);
    hidden->GetGameObject().SetActive(false);
    EXPECT_FALSE(Draws(0.5f, "Red")[0].has_value()) << "an inactive spawn point is not used";
    Point("Red", RED_B);
    Block(RED_B, true);
    const std::optional<hx_Placement> draw = Draws(0.5f, "Red")[0];
    ASSERT_TRUE(draw.has_value()) << "a trigger does not obstruct";
    // The inactive point is still in the scene, so landing on the other one also shows that it was
    // passed over.
    EXPECT_TRUE(Near(draw->position, RED_B));
}

TEST_F(SpawnTest, APlacementFallsWithinTheRadiusOnTheGroundPlaneAndKeepsThePointsFacing) {
    hx_SpawnPoint* point = Point("Red", Vector3(5.0f, 1.0f, 5.0f), 2.0f);
    point->GetTransform().SetRotation(Euler(Vector3(0.0f, 90.0f, 0.0f)));
    float farthest = 0.0f;
    for (const std::optional<hx_Placement>& draw : Draws(0.5f, "Red")) {
        ASSERT_TRUE(draw.has_value());
        const Vector3 offset = draw->position - Vector3(5.0f, 1.0f, 5.0f);
        // The point sits at height 1, so an offset of zero means its height is kept, not that the
        // placement drops to y 0.
        EXPECT_FLOAT_EQ(offset.y, 0.0f);
        EXPECT_LE(glm::length(offset), 2.0f + 1e-4f);
        farthest = std::max(farthest, glm::length(offset));
        EXPECT_NEAR(EulerAngles(draw->rotation).y, 90.0f, 1e-3f);
    }
    // Placements stuck at the centre would pass the upper bound above, so this one proves that
    // they really scatter.
    EXPECT_GT(farthest, 0.5f) << "the radius is used";
}

TEST_F(SpawnTest, ADeadObjectIsPutAwayAndComesBackAfterItsRespawnTimeAtFullHealth) {
    Dummy dummy(world(), "dummy", 2.0f, 2.0f);
    // Moved away after construction, so that dying at (50, 0, 0) and returning to (3, 0, 3) tells
    // the remembered start from the place of death.
    dummy.object->GetTransform().SetPosition(Vector3(50.0f, 0.0f, 0.0f));
    dummy.handler->Damage(5.0f);
    EXPECT_FALSE(dummy.object->ActiveSelf());
    EXPECT_TRUE(dummy.respawner->IsWaiting());
    // The loop below gives up after 5 seconds of simulated time, so a respawn that never comes
    // fails the check instead of hanging the test.
    const float diedAt = Time::time();
    while (!dummy.object->ActiveSelf() && Time::time() < diedAt + 5.0f) device.Step();
    EXPECT_NEAR(Time::time() - diedAt, 2.0f, FRAME + 1e-4f);
    EXPECT_TRUE(Near(dummy.object->GetTransform().Position(), Vector3(3.0f, 0.0f, 3.0f)))
        << "the same-position mode brings it back where it started";
    EXPECT_EQ(dummy.handler->CurrentHealth, 5.0f);
    EXPECT_FALSE(dummy.handler->IsDead());
    dummy.handler->Damage(5.0f);
    EXPECT_TRUE(dummy.handler->IsDead()) << "it can die again";
}

TEST_F(SpawnTest, TheSpawnPointModeUsesTheTagAndFallsBackToTheStartWhenNoneIsClear) {
    struct Case {
        const char* name;
        bool blocked;
        Vector3 expected;
    };
    for (const Case& c : {Case{"a clear point of the tag", false, BLUE},
                          Case{"none clear: where it started", true, Vector3(3.0f, 0.0f, 3.0f)}}) {
        SCOPED_TRACE(c.name);
        world().ClearLoadedScenes();
        Point("Red", RED_A);
        Point("Blue", BLUE);
        // Blocking the red point too leaves no clear point of either tag, so the start is the one
        // place left. In the clear case red stays open, and landing on blue shows that the tag
        // decides.
        if (c.blocked) {
            Block(RED_A);
            Block(BLUE);
        }
        Dummy dummy(world(), "dummy", 0.5f, 0.5f);
        dummy.respawner->m_SpawnMode = hx_Respawner::SpawnMode::SpawnPoint;
        dummy.respawner->SpawnPointTag = "Blue";
        // The points and crates get a step in the world before the death leads to a search for a
        // clear point.
        device.Step();
        dummy.handler->Die();
        device.RunFor(1.0);
        EXPECT_TRUE(dummy.object->ActiveSelf());
        EXPECT_TRUE(Near(dummy.object->GetTransform().Position(), c.expected));
    }
}

// The first half follows the timer: death at 0, reset at 1.5, so the 2 second delay now ends at
// 3.5. The dummy is still away at 3.0 and back at 3.6.
TEST_F(SpawnTest, ResetRestartsAWaitingRespawnAndAPlacementFromTheMasterIsTakenAsGiven) {
    Dummy dummy(world(), "dummy", 2.0f, 2.0f);
    dummy.handler->Die();
    device.RunFor(1.5);
    dummy.respawner->Reset();
    device.RunFor(1.5);
    EXPECT_FALSE(dummy.object->ActiveSelf()) << "the timer did not start again";
    device.RunFor(0.6);
    EXPECT_TRUE(dummy.object->ActiveSelf());

    dummy.respawner->Reset();
    EXPECT_FALSE(dummy.respawner->IsWaiting()) << "resetting a living object's respawner starts nothing";
    dummy.handler->Die();
    dummy.respawner->PickSpawnPoint(Vector3(7.0f, 1.0f, 7.0f), Euler(Vector3(0.0f, 45.0f, 0.0f)));
    // This outlasts the 2 second timer that the death started. Had that timer survived the
    // explicit placement, it would have moved the dummy back to (3, 0, 3).
    device.RunFor(2.5);
    EXPECT_TRUE(Near(dummy.object->GetTransform().Position(), Vector3(7.0f, 1.0f, 7.0f)))
        << "the respawn that was waiting ran as well";
    EXPECT_NEAR(EulerAngles(dummy.object->GetTransform().Rotation()).y, 45.0f, 1e-3f);
}

TEST_F(SpawnTest, InAMatchOnlyTheMasterRespawnsByItselfAndTellsTheRelay) {
    struct Case {
        const char* name;
        bool master;
        bool backByItself;
        size_t transmitted;
    };
    for (const Case& c : {Case{"the master", true, true, 1}, Case{"a client", false, false, 0}}) {
        SCOPED_TRACE(c.name);
        world().ClearLoadedScenes();
        hx_Gameplay::SetMultiplayer(true);
        // The role is set before the dummy dies, since it decides whether the death starts a timer
        // on this device.
        hx_Gameplay::SetMaster(c.master);
        RespawnRelay* relay = GameObject::Create("relay")->AddComponent<RespawnRelay>();
        Dummy dummy(world(), "crate", 1.0f, 1.0f);
        dummy.handler->Die();
        device.RunFor(1.5);
        EXPECT_EQ(dummy.object->ActiveSelf(), c.backByItself);
        EXPECT_EQ(relay->heard.size(), c.transmitted);
        if (c.transmitted > 0) {
            EXPECT_EQ(relay->heard[0].first, "crate");
            EXPECT_TRUE(Near(relay->heard[0].second, Vector3(3.0f, 0.0f, 3.0f)));
        }
        if (!c.master) {
            // The respawn takes effect within the call, with no timer and no step between it and
            // the check.
            dummy.respawner->PickSpawnPoint();  // as the master's relay makes it
            EXPECT_TRUE(dummy.object->ActiveSelf());
            EXPECT_TRUE(relay->heard.empty()) << "a client does not transmit the respawn it was told of";
        }
    }
}

// Three objects cover the ways a new master can find things: killed while it was a client, dead
// without a local death, and alive. Reset has to sort them by their present state, as no timer is
// running for any of them.
TEST_F(SpawnTest, ResetOnADeviceThatBecameMasterRespawnsWhatDiedWhileItWasAClient) {
    hx_Gameplay::SetMultiplayer(true);
    hx_Gameplay::SetMaster(false);
    RespawnRelay* relay = GameObject::Create("relay")->AddComponent<RespawnRelay>();
    Dummy killed(world(), "killed", 1.0f, 1.0f);
    Dummy dead(world(), "dead in a state", 1.0f, 1.0f);
    Dummy standing(world(), "standing", 1.0f, 1.0f);
    killed.handler->Die();
    // A newcomer's state puts a dead object away without a death on this device.
    dead.handler->CurrentHealth = 0.0f;
    dead.object->SetActive(false);
    device.RunFor(2.0);
    EXPECT_FALSE(killed.respawner->IsWaiting()) << "a client runs no respawn timer";
    EXPECT_FALSE(killed.object->ActiveSelf());

    hx_Gameplay::SetMaster(true);
    for (const Dummy* d : {&killed, &dead, &standing}) d->respawner->Reset();
    EXPECT_FALSE(standing.respawner->IsWaiting()) << "a living object is not respawned";
    // 0.9 is just short of the 1 second delay and the further 0.2 takes it to 1.1. The 2 seconds
    // spent as a client count for nothing.
    device.RunFor(0.9);
    EXPECT_FALSE(killed.object->ActiveSelf()) << "the timer runs its full time from the reset";
    device.RunFor(0.2);
    EXPECT_TRUE(killed.object->ActiveSelf());
    EXPECT_TRUE(dead.object->ActiveSelf());
    EXPECT_EQ(dead.handler->CurrentHealth, 5.0f);
    std::vector<std::string> told;
    for (const auto& [name, at] : relay->heard) told.push_back(name);
    // Both delays are equal, so the names are expected in the order in which the resets were made.
    EXPECT_EQ(told, (std::vector<std::string>{"killed", "dead in a state"}))
        << "the new master tells the others of each respawn, and of no living object";

    // Once back, a further reset starts nothing.
    killed.respawner->Reset();
    EXPECT_FALSE(killed.respawner->IsWaiting());
}

TEST_F(SpawnTest, ADeadPlayerStaysWhereItFellUntilItsRespawnWithItsWeaponsRefilled) {
    world().BeginConstruction();
    Ref<GameObject> player = GameObject::Create("player");
    auto* handler = player->AddComponent<hx_PlayerDamageHandler>();
    auto* respawner = player->AddComponent<hx_PlayerRespawner>();
    respawner->MinRespawnTime = respawner->MaxRespawnTime = 1.0f;
    Ref<GameObject> rifle = GameObject::Create("rifle");
    rifle->GetTransform().SetParent(&player->GetTransform(), false);
    auto* weapon = rifle->AddComponent<hx_FPWeapon>();
    // Rounds loaded, rounds in a full clip, spare clips. The values set before construction ends
    // are the ones the respawn has to restore.
    weapon->Ammunition = {30, 30, 3};
    // A second weapon, never drawn, keeps the rounds it was given.
    Ref<GameObject> spare = GameObject::Create("spare");
    spare->GetTransform().SetParent(&player->GetTransform(), false);
    spare->SetActive(false);
    auto* sidearm = spare->AddComponent<hx_FPWeapon>();
    sidearm->Ammunition = {12, 12, 2};
    world().EndConstruction();
    // Fired empty, every spare clip gone.
    weapon->Ammunition = {0, 30, 0};
    player->GetTransform().SetPosition(Vector3(9.0f, 0.0f, 0.0f));
    handler->Damage(1.0f);
    // Unlike the dummy, which is switched off when it dies, the player stays active while its
    // respawner waits.
    EXPECT_TRUE(player->ActiveSelf());
    EXPECT_TRUE(respawner->IsWaiting());
    device.RunFor(1.2);
    EXPECT_FALSE(handler->IsDead());
    EXPECT_TRUE(Near(player->GetTransform().Position(), Vector3(0.0f)));
    EXPECT_EQ(weapon->AmmoCount(), 30);
    EXPECT_EQ(weapon->ClipCount(), 3);
    // The sidearm's object has been inactive since it was built, so the refill must leave its
    // counts alone and not write back something it never recorded.
    EXPECT_EQ(sidearm->AmmoCount(), 12);
    EXPECT_EQ(sidearm->ClipCount(), 2);
}
