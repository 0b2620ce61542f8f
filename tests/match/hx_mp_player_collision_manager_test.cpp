// Players landing on each other: the collision manager switches collision off between a faller and the
// player below it when the faller comes down on the head (or both are airborne), restores it once they are
// apart, checks at most once a second on game time and drops pairs whose colliders are gone.

#include "match/hx_mp_player_collision_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/character_controller.h"
#include "platform/engine/collider.h"
#include "platform/engine/physics.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_fp_player_event_handler.h"
#include "tests/match/match_room.h"

namespace {

constexpr float HEIGHT = 2.0f;
constexpr float RADIUS = 0.4f;

// The collision manager is local to each device: one device, no room, unless a test asks for more.
class PlayerCollisionTest : public MatchRoomTest {
protected:
    explicit PlayerCollisionTest(int devices = 1) : MatchRoomTest(devices) {}

    struct Body {
        Ref<FakePlayer> player;
        Ref<Collider> collider;
        Ref<hx_PlayerEventHandler> events;
    };

    // A player standing with its feet at `feet`, its capsule body around it; a controller when `controller`.
    Body MakeBody(int actor, const Vector3& feet, bool grounded, bool controller = false, int device = 0) {
        Player made = MakePlayer(device, actor);
        return On(device, [&] {
            GameObject& root = made.player->GetGameObject();
            root.GetTransform().SetPosition(feet);
            Body body;
            body.player = made.player;
            body.events = root.AddComponent<hx_FPPlayerEventHandler>();
            body.events->Grounded.Set(grounded);
            Collider* capsule = nullptr;
            if (controller) {
                auto* c = root.AddComponent<CharacterController>();
                c->SetHeight(HEIGHT);
                c->SetRadius(RADIUS);
                capsule = c;
            } else {
                capsule = root.AddComponent<CapsuleCollider>(RADIUS, HEIGHT);
            }
            capsule->SetCenter(Vector3(0.0f, HEIGHT / 2, 0.0f));
            body.collider = capsule;
            return body;
        });
    }

    Ref<hx_MPPlayerCollisionManager> MakeManager(float checkInterval = 1.0f, float restoreInterval = 3.0f,
                                                 int device = 0) {
        return On(device, [&] {
            auto* manager = GameObject::Create("Collisions")->AddComponent<hx_MPPlayerCollisionManager>();
            manager->CheckInterval = checkInterval;
            manager->RestoreInterval = restoreInterval;
            return Ref<hx_MPPlayerCollisionManager>(manager);
        });
    }

    bool Ignored(const Body& a, const Body& b, int device = 0) {
        return On(device, [&] { return Physics::GetIgnoreCollision(*a.collider, *b.collider); });
    }

    void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

TEST_F(PlayerCollisionTest, AFallerPassesThroughAHeadBelowItsShouldersOrAnotherAirbornePlayer) {
    struct Case {
        const char* name;
        Vector3 fallerFeet;  // the other stands at the origin
        bool fallerGrounded;
        bool otherGrounded;
        bool otherColliderEnabled;
        bool fallerIgnores;  // the pair (faller, other) is switched off
        bool otherIgnores;   // the pair (other, faller) is switched off too
    };
    const Case cases[] = {
        {"falling onto a head 1.6 above its feet", {0, 1.6f, 0}, false, true, true, true, false},
        {"falling onto a head only 1.4 above its feet", {0, 1.4f, 0}, false, true, true, false, false},
        {"two airborne players close together", {0.5f, 0.3f, 0}, false, false, true, true, true},
        {"a grounded player 1.6 above", {0, 1.6f, 0}, true, true, true, false, false},
        {"onto a player whose collider is off", {0, 1.6f, 0}, false, true, false, false, false},
        {"two airborne players 3.5 apart", {3.5f, 0, 0}, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Body other = MakeBody(2, Vector3(0.0f), c.otherGrounded);
        Body faller = MakeBody(1, c.fallerFeet, c.fallerGrounded);
        On(0, [&] { other.collider->SetEnabled(c.otherColliderEnabled); });
        Ref<hx_MPPlayerCollisionManager> manager = MakeManager();
        Run(1);
        EXPECT_EQ(Ignored(faller, other), c.fallerIgnores || c.otherIgnores);
        // Each listed pair names the faller first.
        size_t fallerFirst = 0, otherFirst = 0;
        for (const auto& pair : manager->CollidersToRestore()) {
            if (pair.faller == faller.collider && pair.below == other.collider) ++fallerFirst;
            if (pair.faller == other.collider && pair.below == faller.collider) ++otherFirst;
        }
        EXPECT_EQ(manager->CollidersToRestore().size(), fallerFirst + otherFirst);
        EXPECT_EQ(fallerFirst, c.fallerIgnores ? 1u : 0u);
        EXPECT_EQ(otherFirst, c.otherIgnores ? 1u : 0u);
        On(0, [&] {
            for (GameObject* gone :
                 {&faller.player->GetGameObject(), &other.player->GetGameObject(), &manager->GetGameObject()})
                World::Current().DestroyImmediate(gone);
        });
    }
}

TEST_F(PlayerCollisionTest, AFallingControllerSweepsThroughTheHeadItLandsOn) {
    Body below = MakeBody(2, Vector3(0.0f), true);
    Body faller = MakeBody(1, Vector3(0.0f, HEIGHT + 0.05f, 0.0f), false, true);
    Ref<hx_MPPlayerCollisionManager> manager = MakeManager();
    Run(1);
    On(0, [&] {
        static_cast<CharacterController&>(*faller.collider).Move(Vector3(0.0f, -1.0f, 0.0f));
        EXPECT_NEAR(faller.player->Position().y, HEIGHT + 0.05f - 1.0f, 1e-3f);
    });
}

TEST_F(PlayerCollisionTest, APairStaysOffWhileCloseAndIsRestoredOnTheFirstPassOnceApart) {
    Body below = MakeBody(2, Vector3(0.0f), true);
    Body faller = MakeBody(1, Vector3(0.0f, 1.6f, 0.0f), false);
    Ref<hx_MPPlayerCollisionManager> manager = MakeManager();
    Run(1);
    ASSERT_TRUE(Ignored(faller, below));
    // 2.5 apart: too far to be paired again, too close to be restored.
    On(0, [&] { faller.player->GetTransform().SetPosition(Vector3(2.5f, 0.0f, 0.0f)); });
    RunSeconds(3.5f);  // past the restore pass at 3 s
    EXPECT_TRUE(Ignored(faller, below));
    EXPECT_EQ(manager->CollidersToRestore().size(), 1u);
    On(0, [&] { faller.player->GetTransform().SetPosition(Vector3(3.5f, 0.0f, 0.0f)); });
    RunSeconds(3.0f);  // past the pass at 6 s
    EXPECT_FALSE(Ignored(faller, below));
    EXPECT_TRUE(manager->CollidersToRestore().empty());
}

TEST_F(PlayerCollisionTest, ChecksRunAtMostOnceASecondAndCatchUpFrameByFrameAfterALateStart) {
    // The faller stays on the head, so every check lists the pair once more.
    Body below = MakeBody(2, Vector3(0.0f), true);
    Body faller = MakeBody(1, Vector3(0.0f, 1.6f, 0.0f), false);
    Ref<hx_MPPlayerCollisionManager> quick = MakeManager(0.2f, 1000.0f);
    RunSeconds(2.5f);  // checks at 0, 1 and 2 s: an interval of 0.2 s counts as 1 s
    EXPECT_EQ(quick->CollidersToRestore().size(), 3u);
    On(0, [&] { World::Current().DestroyImmediate(&quick->GetGameObject()); });

    // Made at 2.5 s: its schedule starts at 0, so it checks on each of three frames, then once a second.
    Ref<hx_MPPlayerCollisionManager> late = MakeManager(1.0f, 1000.0f);
    for (size_t frame = 1; frame <= 3; ++frame) {
        Run(1);
        EXPECT_EQ(late->CollidersToRestore().size(), frame);
    }
    Run(1);
    EXPECT_EQ(late->CollidersToRestore().size(), 3u);
}

TEST_F(PlayerCollisionTest, APairWhoseColliderWasDestroyedIsDroppedWithoutARestore) {
    Body below = MakeBody(2, Vector3(0.0f), true);
    Body faller = MakeBody(1, Vector3(0.0f, 1.6f, 0.0f), false);
    Ref<hx_MPPlayerCollisionManager> manager = MakeManager();
    Run(1);
    ASSERT_EQ(manager->CollidersToRestore().size(), 1u);
    On(0, [&] { World::Current().Destroy(&below.player->GetGameObject()); });
    RunSeconds(3.5f);
    EXPECT_TRUE(manager->CollidersToRestore().empty());
    EXPECT_FALSE(faller.collider.Get() == nullptr);
}

class PlayerCollisionRoomTest : public PlayerCollisionTest {
protected:
    PlayerCollisionRoomTest() : PlayerCollisionTest(3) {}
};

TEST_F(PlayerCollisionRoomTest, EachDeviceDecidesOnTheBodiesItHoldsAndSwitchesOffOnlyItsOwnPairs) {
    AllInARoom();
    // The same two players on three devices, where each device holds them a little differently.
    struct Case {
        const char* name;
        float fallerHeight;
        bool fallerGrounded;
        bool passes;
    };
    const Case cases[] = {
        {"device 0: falling onto the head", 1.6f, false, true},
        {"device 1: already standing on it", 1.6f, true, false},
        {"device 2: below the shoulders", 1.4f, false, false},
    };
    std::vector<Body> fallers, belows;
    for (int i = 0; i < 3; ++i) {
        belows.push_back(MakeBody(Actor(1), Vector3(0.0f), true, false, i));
        fallers.push_back(MakeBody(Actor(2), Vector3(0.0f, cases[i].fallerHeight, 0.0f),
                                   cases[i].fallerGrounded, false, i));
        MakeManager(1.0f, 3.0f, i);
    }
    Run(1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Ignored(fallers[i], belows[i], i), cases[i].passes) << cases[i].name;
}

}  // namespace
