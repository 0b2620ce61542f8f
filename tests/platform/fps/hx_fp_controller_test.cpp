// The first-person controller in the test level: walking speeds, walls, jumping and landing, gravity,
// the crouch height, what holds it still, platforms, pushing and bad input.

#include "platform/fps/hx_fp_controller.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "fps_level_fixture.h"
#include "platform/engine/collider.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_moving_platform.h"

namespace {

// Most tests drive the player through the rig's axes and buttons, let frames pass and read the
// resulting position; a few call the player's values and messages directly to check effects that
// need no frame.
class FPControllerTest : public FpsLevelTest {
protected:
    hx_FPController* Controller() { return player->GetComponent<hx_FPController>(); }
    Vector3 Position() { return player->GetTransform().Position(); }
};

TEST_F(FPControllerTest, WalksFromTheInputMoveVectorAtTheSpeedOfItsActivity) {
    struct Case {
        const char* button;  // held on the rig during the walk; empty: none
        float speed;
    };
    for (const Case& c : {Case{"", 4.0f}, Case{"Run", 7.0f}, Case{"Crouch", 2.0f}}) {
        SCOPED_TRACE(c.button);
        // Every case starts at the same place, with room for the longest walk: 7 units from z = -8
        // end at about -1.
        player->Position.Set(Vector3(0.0f, fps_test_level::STANDING_HEIGHT, -8.0f));
        if (*c.button != '\0') rig->PressButton(c.button);
        // Lets the activity take hold before the start is measured, so the whole walk is made at
        // its speed.
        Run(3);
        const Vector3 start = Position();
        rig->SetAxis("Vertical", 1.0f);
        // Over exactly one second, the distance covered equals the speed.
        RunSeconds(1.0f);
        rig->SetAxis("Vertical", 0.0f);
        if (*c.button != '\0') rig->ReleaseButton(c.button);
        Run(3);
        const Vector3 moved = Position() - start;
        EXPECT_NEAR(moved.z, c.speed, 0.05f);
        EXPECT_NEAR(moved.x, 0.0f, 0.01f);
    }
}

TEST_F(FPControllerTest, TheInputTurnsWithThePlayersYaw) {
    // At this yaw a forward input has to move the player along +x. Half a second at the walking
    // speed of 4 gives about 2 units, above the 1.5 asked for.
    player->Rotation.Set(Vector2(0.0f, 90.0f));  // facing +x
    rig->SetAxis("Vertical", 1.0f);
    RunSeconds(0.5f);
    EXPECT_GT(Position().x, 1.5f);
    EXPECT_NEAR(Position().z, 0.0f, 0.05f);
}

TEST_F(FPControllerTest, WalkingIntoAWallStopsAtItsFace) {
    rig->SetAxis("Vertical", 1.0f);
    RunSeconds(4.0f);
    const float stopped = Position().z;
    EXPECT_NEAR(stopped, fps_test_level::WALL_NORTH_FACE - fps_test_level::PLAYER_RADIUS, 0.15f);
    // The check above allows a small gap before the wall; this one allows no overlap, so the
    // capsule may stop short but not inside.
    EXPECT_LE(stopped, fps_test_level::WALL_NORTH_FACE - fps_test_level::PLAYER_RADIUS);
    // The forward axis is still held, so any creeping or bouncing against the wall would show as a
    // changed position.
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(Position().z, stopped);
    EXPECT_TRUE(player->Grounded.Get());
}

TEST_F(FPControllerTest, AJumpLeavesTheGroundAndLandsAgain) {
    ASSERT_TRUE(player->Grounded.Get());
    const float ground = Position().y;
    ASSERT_TRUE(player->Jump.TryStart());
    // A few frames are enough to be off the ground and well before landing.
    Run(6);
    EXPECT_FALSE(player->Grounded.Get());
    EXPECT_GT(Position().y, ground + 0.3f);
    EXPECT_FALSE(player->Jump.TryStart()) << "no second jump in the air";

    RunSeconds(1.0f);
    EXPECT_TRUE(player->Grounded.Get());
    EXPECT_NEAR(Position().y, ground, 0.05f);
    EXPECT_FALSE(player->Jump.Active()) << "landing ends the jump";
    EXPECT_TRUE(player->Jump.TryStart()) << "and a new one may start";
}

TEST_F(FPControllerTest, APlayerInTheAirFallsToTheFloor) {
    // A second player beside the fixture's own, spawned high enough to be still falling after two
    // frames.
    hx_FPPlayerEventHandler* dropped = SpawnPlayer(Vector3(3.0f, 5.0f, 3.0f));
    Run(2);
    EXPECT_FALSE(dropped->Grounded.Get());
    RunSeconds(1.5f);
    EXPECT_TRUE(dropped->Grounded.Get());
    EXPECT_NEAR(dropped->GetTransform().Position().y, fps_test_level::STANDING_HEIGHT, 0.05f);
}

TEST_F(FPControllerTest, CrouchingLowersTheCapsuleAndKeepsTheFeet) {
    CharacterController* capsule = Controller()->Capsule();
    // The bottom of the capsule is position plus centre minus half the height. Lowering the height
    // alone would lift it: going from 2 to 1 with the same centre raises the bottom by 0.5, so the
    // centre has to move too.
    const float feet = Position().y + capsule->Center().y - capsule->Height() / 2;
    rig->PressButton("Crouch");
    Run(3);
    EXPECT_FLOAT_EQ(capsule->Height(), Controller()->crouchHeight);
    EXPECT_NEAR(Position().y + capsule->Center().y - capsule->Height() / 2, feet, 0.05f);
    EXPECT_FLOAT_EQ(player->Height.Get(), Controller()->crouchHeight);
    EXPECT_FALSE(player->Jump.TryStart()) << "no jump from a crouch";
    rig->ReleaseButton("Crouch");
    Run(3);
    EXPECT_FLOAT_EQ(capsule->Height(), fps_test_level::PLAYER_HEIGHT);
}

TEST_F(FPControllerTest, FreezeNoGameplayInputOutOfControlAndDeathHoldTheInput) {
    struct Case {
        const char* name;
        // There is no way back from a hold here: each case spawns its own player and destroys it
        // afterwards.
        void (*hold)(hx_PlayerEventHandler&);
    };
    const Case cases[] = {
        {"Freeze", [](hx_PlayerEventHandler& p) { p.SetState(hx_PlayerEventHandler::FREEZE, true); }},
        {"gameplay input off", [](hx_PlayerEventHandler& p) { p.InputAllowGameplay.Set(false); }},
        {"out of control", [](hx_PlayerEventHandler& p) { p.OutOfControl.Start(); }},
        {"dead", [](hx_PlayerEventHandler& p) { p.Dead.Start(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hx_FPPlayerEventHandler* held = SpawnPlayer(Vector3(3.0f, fps_test_level::STANDING_HEIGHT, -3.0f));
        // Lets the new player settle, so the start position is not taken while it is still
        // dropping into place.
        Run(2);
        c.hold(*held);
        const Vector3 start = held->GetTransform().Position();
        rig->SetAxis("Horizontal", 1.0f);
        rig->SetAxis("Vertical", 1.0f);
        // The same holds refuse a jump as well as walking.
        EXPECT_FALSE(held->Jump.TryStart());
        RunSeconds(0.5f);
        EXPECT_NEAR(glm::length(held->GetTransform().Position() - start), 0.0f, 0.01f);
        // The rig outlives the player, so its axes are released before the next one is spawned,
        // which would otherwise walk before its hold is set.
        rig->SetAxis("Horizontal", 0.0f);
        rig->SetAxis("Vertical", 0.0f);
        Run(1);
        world().DestroyImmediate(&held->GetGameObject());
    }
}

TEST_F(FPControllerTest, APlatformCarriesThePlayerStandingOnIt) {
    Transform& deck = platform->GetTransform();
    // Places the feet at height 1.25, on top of the deck.
    player->Position.Set(Vector3(-6.0f, 1.25f + fps_test_level::STANDING_HEIGHT, 6.0f));
    Run(5);  // lands on the deck and the deck's trigger-less start waits for TryAutoStart
    ASSERT_EQ(player->Platform.Get().Get(), &deck);
    // The player's place relative to the deck, kept to show later that the ride did not shift it.
    const Vector3 onDeck = player->GetComponent<hx_FPController>()->PositionOnPlatform;

    ASSERT_TRUE(platform->GetComponent<hx_MovingPlatform>()->TryAutoStart());
    RunSeconds(2.0f);
    // Shows that the deck really travelled; with a deck standing still, the checks that follow
    // would pass without the player being carried.
    EXPECT_LT(deck.Position().z, 4.5f);
    EXPECT_NEAR(Position().z - deck.Position().z, 0.0f, 0.1f) << "kept its place on the deck";
    EXPECT_NEAR(Position().x, -6.0f, 0.05f);
    EXPECT_TRUE(player->Grounded.Get());
    EXPECT_NEAR(glm::length(Controller()->PositionOnPlatform - onDeck), 0.0f, 0.1f);

    // Clearing the value directly detaches the player; no frame runs before the check, since the
    // player is still standing on the deck.
    player->Platform.Set(Ref<Transform>());  // the match takes the player off every platform
    EXPECT_FALSE(player->Platform.Get());
}

TEST_F(FPControllerTest, ABodyMovedByItsTransformIsAPlatformAndOnePhysicsMovesIsNot) {
    struct Case {
        const char* name;
        bool kinematic;
        bool platform;
    };
    for (const Case& c : {Case{"kinematic", true, true}, Case{"dynamic", false, false}}) {
        SCOPED_TRACE(c.name);
        Ref<GameObject> box = GameObject::Create("box");
        box->GetTransform().SetPosition(Vector3(6.0f, 0.25f, -6.0f));
        box->AddComponent<BoxCollider>(Vector3(3.0f, 0.5f, 3.0f));
        Rigidbody* body = box->AddComponent<Rigidbody>();
        // Keeps the dynamic box from falling, so the two cases differ only in whether the body is
        // kinematic.
        body->SetUseGravity(false);
        body->SetKinematic(c.kinematic);
        // The box is 0.5 high with its centre at 0.25, so its top is at 0.5 and the feet are
        // placed there.
        player->Position.Set(Vector3(6.0f, 0.5f + fps_test_level::STANDING_HEIGHT, -6.0f));
        Run(10);
        // Standing on the box is required in both cases; only then does a missing platform say
        // something about the body and not about a missed landing.
        ASSERT_TRUE(player->Grounded.Get());
        EXPECT_EQ(player->Platform.Get().Get() == &box->GetTransform(), c.platform);
        if (c.kinematic) {
            // It carries the player as it moves.
            box->GetTransform().SetPosition(Vector3(7.0f, 0.25f, -6.0f));
            Run(3);
            EXPECT_NEAR(Position().x, 7.0f, 0.05f);
        }
        // The player leaves before the box is destroyed, so the next case does not begin with a
        // fall or a platform that is gone.
        player->Position.Set(Vector3(0.0f, fps_test_level::STANDING_HEIGHT, 0.0f));
        world().DestroyImmediate(box.Get());
        Run(5);
    }
}

// Hears the "Push" a client's controller raises on a body, as the body's networked copy would.
class PushListener : public Behaviour {
public:
    int pushes = 0;
    Subscription push;
    void Listen(Rigidbody& body) {
        // Registers on the body's own object, so the count covers pushes raised for this body.
        push = hx_ControllerEvents::PUSH.Register(body.GetGameObject(), this, &PushListener::Push);
    }
    void Push(Vector3 /*direction*/, Vector3 /*point*/) { ++pushes; }
};

// The controller's hook for a body it walks into, called directly so the rule is seen apart from how the
// physics resolves the capsule's own contact with a free body.
class HitController : public hx_FPController {
public:
    using hx_FPController::OnRigidbodyHit;
};

TEST_F(FPControllerTest, WalkingIntoALooseBodyPushesIt) {
    Ref<GameObject> crate = GameObject::Create("crate");
    crate->GetTransform().SetPosition(Vector3(0.0f, 0.5f, 3.0f));
    crate->AddComponent<BoxCollider>(Vector3(1.0f));
    crate->AddComponent<Rigidbody>()->SetMass(5.0f);
    rig->SetAxis("Vertical", 1.0f);
    // The crate's near face is at z = 2.5. Walking at 4 for 1.5 seconds could cover 6 units,
    // enough to reach it and keep pressing.
    RunSeconds(1.5f);
    EXPECT_GT(crate->GetTransform().Position().z, 3.2f);
}

TEST_F(FPControllerTest, ABodyIsPushedWhereBodiesAreSimulatedAndAClientRaisesPushInstead) {
    struct Case {
        const char* name;
        bool multiplayer, master;
        bool pushedHere;
    };
    // Offline the master flag is false and the body is still pushed: the flag matters only in
    // multiplayer.
    const Case cases[] = {
        {"offline", false, false, true},
        {"master", true, true, true},
        {"client", true, false, false},
    };
    Ref<GameObject> walker = GameObject::Create("walker");
    // Keeps the walker far from the crates, so the direct call below is the only thing that can
    // push them.
    walker->GetTransform().SetPosition(Vector3(-8.0f, 5.0f, -8.0f));
    walker->AddComponent<hx_PlayerEventHandler>();
    walker->AddComponent<CharacterController>();
    HitController* controller = walker->AddComponent<HitController>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode is set before the crate is made and hit, so the whole case runs under it.
        hx_Gameplay::SetMultiplayer(c.multiplayer);
        hx_Gameplay::SetMaster(c.master);
        Ref<GameObject> crate = GameObject::Create("crate");
        crate->GetTransform().SetPosition(Vector3(5.0f, 0.5f, -5.0f));
        crate->AddComponent<BoxCollider>(Vector3(1.0f));
        Rigidbody* body = crate->AddComponent<Rigidbody>();
        PushListener* listener = crate->AddComponent<PushListener>();
        listener->Listen(*body);
        Run(1);
        // Pushes along +z at the middle of the crate's near face: -5 less half its size of 1 is
        // -5.5.
        controller->OnRigidbodyHit(*body, Vector3(0.0f, 0.0f, 1.0f), Vector3(5.0f, 0.5f, -5.5f));
        Run(2);
        EXPECT_EQ(body->Velocity().z > 0.5f, c.pushedHere);
        // Exactly one of the two happens: the body gains speed here and no event is raised, or the
        // event is raised once and the body is left alone.
        EXPECT_EQ(listener->pushes, c.pushedHere ? 0 : 1);
        world().DestroyImmediate(crate.Get());
    }
    // The mode is set through static calls and would otherwise carry over into later tests.
    hx_Gameplay::SetMultiplayer(false);
}

TEST_F(FPControllerTest, AClientWalkingIntoAKinematicCopyOfABodyRaisesPush) {
    hx_Gameplay::SetMultiplayer(true);
    hx_Gameplay::SetMaster(false);
    Ref<GameObject> crate = GameObject::Create("crate");
    crate->GetTransform().SetPosition(Vector3(0.0f, 0.5f, 2.0f));
    crate->AddComponent<BoxCollider>(Vector3(1.0f));
    Rigidbody* body = crate->AddComponent<Rigidbody>();
    // A kinematic body does not answer to forces, so the walk itself must lead to the event.
    body->SetKinematic(true);
    PushListener* listener = crate->AddComponent<PushListener>();
    listener->Listen(*body);
    rig->SetAxis("Vertical", 1.0f);
    RunSeconds(1.0f);
    rig->SetAxis("Vertical", 0.0f);
    // Contact can last several frames, so the number of events is left open.
    EXPECT_GT(listener->pushes, 0);
    // The client asks for the push but must not move its copy, hence the exact comparison.
    EXPECT_EQ(crate->GetTransform().Position(), Vector3(0.0f, 0.5f, 2.0f));
    hx_Gameplay::SetMultiplayer(false);
}

TEST_F(FPControllerTest, MoveAndStopMessagesAndNonFiniteInputs) {
    const Vector3 start = Position();
    player->Move.Send(Vector3(1.0f, 0.0f, 0.0f));
    // The message moves the player within the call; no frame has run.
    EXPECT_NEAR(Position().x, start.x + 1.0f, 0.01f);

    player->Velocity.Set(Vector3(3.0f, 0.0f, 0.0f));
    player->Stop.Send();
    EXPECT_EQ(player->Velocity.Get(), Vector3(0.0f));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Read again because the accepted move above has already shifted the player by 1.
    const Vector3 before = Position();
    player->Move.Send(Vector3(nan, 0.0f, 0.0f));
    // Only y is bad here, and x and z must not be applied either. The two refusals have separate
    // messages, so the log shows that each path made its own check.
    Controller()->SetPosition(Vector3(0.0f, nan, 0.0f));
    EXPECT_EQ(Position(), before);
    EXPECT_TRUE(device.Log().Contains("was asked to move by a non-finite amount; it did not move."));
    EXPECT_TRUE(device.Log().Contains("was given a non-finite position; it stays where it is."));
    // The same rule holds when the position comes in through the player's Position value, and for
    // infinity as well as NaN.
    player->Position.Set(Vector3(0.0f, 0.0f, std::numeric_limits<float>::infinity()));
    EXPECT_EQ(Position(), before);
}

}  // namespace
