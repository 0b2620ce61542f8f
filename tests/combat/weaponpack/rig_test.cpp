// The weapon pack's rig: falls, jumps, crouching under ceilings, the health label, running, damage and its
// recoil, death, and climbing ladders.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/weaponpack/gun_spring.h"
#include "combat/weaponpack/ladder.h"
#include "combat/weaponpack/pushbodies.h"
#include "pack_fixture.h"
#include "platform/core/mathf.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/cursor.h"
#include "platform/engine/input.h"
#include "platform/engine/rigidbody.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/widgets.h"

namespace {

// Builds a fresh rig at the origin for each test and lets it settle, so a test begins grounded and
// at full health. Tests drive it through the input, or write the controller's fields directly, and
// then step.
class RigTest : public PackTest {
protected:
    RigTest() : rig(MakeRig(Vector3(0.0f, 0.0f, 0.0f))) {
        // With regeneration on, hit points would creep up between steps and the exact comparisons
        // below would fail.
        rig.controller->regen = 0.0f;
        Step(2);  // start and settle on the floor
    }
    playercontroller& controller() { return *rig.controller; }
    float Y() const { return rig.root->GetTransform().Position().y; }

    Rig rig;
};

TEST(RigRules, FallDamageStartsPastTheThreshold) {
    struct Case {
        float airTime, factor, damage;
    };
    // The threshold passed below is 2 s. An air time of exactly 2 s still costs nothing, 2.5 s
    // with factor 10 costs 50, and a factor of 0 switches the damage off even past the threshold.
    const Case cases[] = {{1.0f, 10.0f, 0.0f}, {2.0f, 10.0f, 0.0f}, {2.5f, 10.0f, 50.0f}, {3.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.airTime);
        EXPECT_FLOAT_EQ(playercontroller::FallDamage(c.airTime, 2.0f, c.factor), c.damage);
    }
}

// The label is a tenth of the hit points: 945 gives 94.5, which goes down to the even 94, while
// 955 gives 95.5, which goes up to 96. A negative value is not clamped: -12 gives -1.2, shown as
// -1.
TEST(RigRules, HealthTextRoundsHalvesToEven) {
    EXPECT_EQ(playercontroller::HealthText(945.0f), "94");
    EXPECT_EQ(playercontroller::HealthText(955.0f), "96");
    EXPECT_EQ(playercontroller::HealthText(1000.0f), "100");
    EXPECT_EQ(playercontroller::HealthText(-12.0f), "-1");
}

TEST_F(RigTest, ALandingCostsWhatItsAirTimeSays) {
    struct Case {
        float height, factor;
        bool hurts;
    };
    // Free fall at 20 m/s² lasts sqrt(h / 10) s: 1.0 s from 10 m, 2.45 s from 60 m.
    const Case cases[] = {{10.0f, 10.0f, false}, {60.0f, 10.0f, true}, {60.0f, 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        controller().hitpoints = 1000.0f;
        controller().falldamage = c.factor;
        rig.root->GetTransform().SetPosition(Vector3(0.0f, c.height, 0.0f));
        // Clears the speed left from the landing before, so each fall starts from rest and the
        // free-fall times hold.
        controller().moveDirection = Vector3(0.0f);
        // One step before the loop lets the capsule notice that it was lifted; its grounded state
        // from the old place would end the loop at once.
        Step();
        for (int frame = 0; frame < 600 && !rig.capsule->IsGrounded(); ++frame) Step();
        ASSERT_TRUE(rig.capsule->IsGrounded());
        // The landing frame still holds the air time it landed with.
        const float air = controller().airTime;
        EXPECT_NEAR(air, std::sqrt(c.height / 10.0f), 0.05f);
        // The expected loss uses the air time the controller measured and not the ideal one, so
        // frame rounding in the fall can't upset the exact comparison.
        EXPECT_FLOAT_EQ(controller().hitpoints, 1000.0f - playercontroller::FallDamage(air, 2.0f, c.factor));
        EXPECT_EQ(controller().hitpoints < 1000.0f, c.hurts);
    }
}

TEST_F(RigTest, JumpsWaitTheIntervalAfterTheLastAirborneFrame) {
    controller().jumpclip = Clip("jump");
    input->PressButton("Jump");
    float lastAirborne = -1.0f;
    int jumps = 0;
    size_t played = 0;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        // Read before the step, because this is the grounded state the coming frame starts from.
        const bool airborne = !rig.capsule->IsGrounded();
        Step();
        if (airborne) lastAirborne = Now();
        const auto& sounds = controller().myAudioSource->Played();
        // The played list keeps growing, so a count above the jumps seen so far means that this
        // frame started a new one.
        if (std::count(sounds.begin(), sounds.end(), "jump") > static_cast<long>(played)) {
            ++played;
            ++jumps;
            EXPECT_TRUE(rig.head->GetBool("jump"));
            // Until an airborne frame has been seen there is nothing to measure from, so a first
            // jump off the floor skips the interval check.
            if (lastAirborne >= 0.0f) {
                EXPECT_GT(Now() - lastAirborne, controller().jumpinterval) << "jump " << jumps;
                // A jump can start only on a frame, which may come up to one frame after the
                // interval ends; the extra half frame covers rounding.
                EXPECT_LE(Now() - lastAirborne, controller().jumpinterval + 1.5f / 60.0f)
                    << "a held button jumps as soon as it may";
            }
        }
    }
    EXPECT_GE(jumps, 3);
    input->ReleaseButton("Jump");
    // Three seconds without the button let the last jump land, so the animator flags can return to
    // their resting values.
    Step(3 * 60);
    EXPECT_FALSE(rig.head->GetBool("jump"));
    EXPECT_TRUE(rig.head->GetBool("grounded"));
}

TEST_F(RigTest, CrouchingAndStandingNeedTheHeadroom) {
    // The button toggles: the same tap crouches a standing rig and stands a crouching one up.
    input->TapButton("Crouch");
    Step(2);
    ASSERT_TRUE(controller().crouching) << "nothing overhead";
    EXPECT_FLOAT_EQ(rig.capsule->Height(), controller().crouchHeight);

    // The box is 1 m thick, so its centre sits 0.5 m above the wanted underside, here and in the
    // moves below.
    BoxCollider* ceiling =
        Box("Ceiling", Vector3(0.0f, 2.0f + 0.5f, 0.0f), Vector3(4.0f, 1.0f, 4.0f));  // 2 m up
    input->TapButton("Crouch");
    Step(2);
    EXPECT_TRUE(controller().crouching) << "no room to stand";

    // The refused tap is not remembered: a new one is needed once there is room.
    ceiling->GetTransform().SetPosition(Vector3(0.0f, 2.3f + 0.5f, 0.0f));
    input->TapButton("Crouch");
    Step(2);
    EXPECT_FALSE(controller().crouching) << "2.3 m is room enough";
    EXPECT_FLOAT_EQ(rig.capsule->Height(), controller().normalHeight);

    ceiling->GetTransform().SetPosition(Vector3(0.0f, 2.1f + 0.5f, 0.0f));
    input->TapButton("Crouch");
    Step(2);
    EXPECT_FALSE(controller().crouching) << "no room to crouch either: a crouch needs 2.2 m as well";
}

TEST_F(RigTest, TheHealthLabelShowsTheRoundedTenth) {
    Text* label = world().CreateObject("Health")->AddComponent<Text>();
    controller().healthtext = Ref<Text>(label);
    // Regeneration is off in this fixture, so the value set here is still the one the label reads
    // in the next step.
    for (const auto& [health, shown] : {std::pair{945.0f, "94"}, std::pair{955.0f, "96"}}) {
        controller().hitpoints = health;
        Step();
        EXPECT_EQ(label->text, shown);
    }
}

TEST_F(RigTest, RunningNeedsFire2NoCrouchAndForwardSpeed) {
    struct Case {
        const char* name;
        float horizontal, vertical;
        bool fire2, crouched;
        float speed;
    };
    const Case cases[] = {
        {"forward with Fire2", 0.0f, 1.0f, true, false, 8.0f},
        {"forward without it", 0.0f, 1.0f, false, false, 4.0f},
        {"backwards", 0.0f, -1.0f, true, false, 4.0f},
        {"sideways", 1.0f, 0.0f, true, false, 4.0f},
        {"crouched", 0.0f, 1.0f, true, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Crouch is a toggle, so it is tapped only when the state differs from what the case
        // wants. With the crouched case last, this happens once.
        if (controller().crouching != c.crouched) {
            input->TapButton("Crouch");
            Step(2);
        }
        ASSERT_EQ(controller().crouching, c.crouched);
        input->SetAxis("Horizontal", c.horizontal);
        input->SetAxis("Vertical", c.vertical);
        if (c.fire2) input->PressButton("Fire2");
        // Half a second gives the rig time to pick up the forward speed that running depends on.
        Step(30);
        EXPECT_FLOAT_EQ(controller().speed, c.speed);
        EXPECT_EQ(controller().running, c.speed == 8.0f);
        input->ReleaseButton("Fire2");
        input->SetAxis("Horizontal", 0.0f);
        input->SetAxis("Vertical", 0.0f);
        // Lets the rig come to rest, so no speed carries over into the next case.
        Step(30);
    }
}

TEST_F(RigTest, DamageKicksTheCameraAndHurtsOnlyWhileTheMovementLoopIsSilent) {
    controller().hurtsounds = {Clip("hurt1"), Clip("hurt2")};
    controller().walkloop = Clip("walk");
    const float pitch = rig.camera->rotationY;
    rig.root->SendMessage(PackMessages::DAMAGE, 30.0f);
    // No step lies between the message and this check, so the kick is applied at once. For 30
    // damage it is 30 / 3 × 20 × dt, about 3.33 at 60 frames a second.
    EXPECT_NEAR(rig.camera->rotationY - pitch, Time::deltaTime() * 10.0f * 20.0f, 1e-4f)
        << "a third, ×20 ×dt";
    EXPECT_FLOAT_EQ(controller().hitpoints, 970.0f);
    EXPECT_EQ(controller().myAudioSource2->Played().size(), 1u);

    input->SetAxis("Vertical", 1.0f);
    Step(10);
    ASSERT_TRUE(controller().myAudioSource->IsPlaying()) << "the walk loop";
    rig.root->SendMessage(PackMessages::DAMAGE, 30.0f);
    // The count stays at the one sound of the first hit, though the second hit still costs its 30
    // points: 970 to 940.
    EXPECT_EQ(controller().myAudioSource2->Played().size(), 1u) << "no hurt sound over the walk loop";
    EXPECT_FLOAT_EQ(controller().hitpoints, 940.0f);
}

TEST_F(RigTest, HealthRegeneratesAndThePainFlashFollowsIt) {
    RawImage* flash = world().CreateObject("PainFlash")->AddComponent<RawImage>();
    // Starts the flash fully clear, so any alpha seen later was set by the controller.
    flash->CrossFadeAlpha(0.0f, 0.0f);
    controller().painflashtexture = Ref<RawImage>(flash);
    controller().regen = 100.0f;
    controller().hitpoints = 500.0f;
    Step(30);  // half a second: 550 hit points
    EXPECT_NEAR(controller().hitpoints, 550.0f, 1.0f);
    EXPECT_GT(flash->Alpha(), 0.0f);
    EXPECT_LT(flash->Alpha(), 0.5f);
    // From 550 at 100 points a second the maximum is reached after 4.5 s; the remaining 1.5 s let
    // the flash fade out.
    Step(6 * 60);
    EXPECT_GE(controller().hitpoints, 1000.0f);
    // Regeneration adds a whole step while below the maximum, so at 60 frames a second it can end
    // up to 100 / 60, about 1.67 points, above 1000.
    EXPECT_LT(controller().hitpoints, 1000.0f + 100.0f / 60.0f + 1e-3f)
        << "the last step may pass the maximum";
    EXPECT_NEAR(flash->Alpha(), 0.0f, 0.01f);
}

TEST_F(RigTest, DeathLeavesTheDeadBodyAndRemovesTheRig) {
    int bodies = 0;
    // The template's builder runs for each copy made, so the counter tells how many bodies were
    // created.
    templates->Add("DeadPlayer", [&](GameObject&) { ++bodies; });
    controller().Deadplayer = ObjectTemplate("DeadPlayer");
    // The reference reads as empty once the object is destroyed. The plain pointer in the rig
    // can't tell, and must not be used after the step below.
    Ref<GameObject> root(rig.root);
    // More than the 1000 points the rig starts with, so a single hit kills.
    rig.root->SendMessage(PackMessages::DAMAGE, 1500.0f);
    Step();
    EXPECT_EQ(bodies, 1);
    EXPECT_FALSE(root);
}

TEST_F(RigTest, EscapeReleasesTheCursorAndTheRecoilIsClamped) {
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());
    world().Keys().Tap(KeyCode::ESCAPE);
    Step();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Confined);
    EXPECT_TRUE(Cursor::visible());
    // The kick is far beyond the range on purpose; the next step must bring the pitch back to
    // exactly its upper limit.
    rig.camera->dorecoil(1000.0f);
    Step();
    EXPECT_FLOAT_EQ(rig.camera->rotationY, rig.camera->maximumY);
}

// A ladder trigger standing beside the rig, from `bottom` to `top`.
Ladder& MakeLadder(World& world, const Vector3& bottom, const Vector3& top) {
    // Holds back the ladder's wake-up until its volume and both end points are in place.
    world.BeginConstruction();
    Ref<GameObject> object = world.CreateObject("Ladder");
    object->GetTransform().SetPosition((bottom + top) * 0.5f);
    // The volume is 2 m taller than the ladder and centred on it, so it reaches 1 m past both
    // ends: a ladder from 0 to 6 m gets a trigger from -1 to 7 m. It also reaches 1 m to each
    // side, so a ladder at z = 1 touches a rig at the origin.
    BoxCollider* volume = object->AddComponent<BoxCollider>(Vector3(2.0f, top.y - bottom.y + 2.0f, 2.0f));
    volume->SetTrigger(true);
    Ladder* ladder = object->AddComponent<Ladder>();
    Ref<GameObject> low = world.CreateObject("Bottom", &object->GetTransform());
    // The end points are given in world space, so they are set after parenting to the object at
    // the ladder's middle.
    low->GetTransform().SetPosition(bottom);
    Ref<GameObject> high = world.CreateObject("Top", &object->GetTransform());
    high->GetTransform().SetPosition(top);
    ladder->ladderBottom = Ref<Transform>(&low->GetTransform());
    ladder->ladderTop = Ref<Transform>(&high->GetTransform());
    world.EndConstruction();
    return *ladder;
}

TEST(LadderRules, ThePullPointFollowsTheClimbersHeight) {
    struct Case {
        const char* name;
        Vector3 bottom, top, climber, point;
    };
    // On a ladder with height the climber's y picks the point: at y = 1 of 4 the point lies a
    // quarter along, at (1, 1, 0). A flat ladder has no height to divide by, so the nearest point
    // is used and held between the ends: x = 6 becomes 4. The climber's own y is kept, as with 1.5
    // in the fourth case.
    const Case cases[] = {
        {"vertical: the bottom's x and z", {1, 0, 2}, {1, 5, 2}, {3, 2, 3}, {1, 2, 2}},
        {"sloped, half way up", {0, 0, 0}, {0, 4, 4}, {1, 2, 1}, {0, 2, 2}},
        {"sloped, a quarter up", {0, 0, 0}, {4, 4, 0}, {0, 1, 3}, {1, 1, 0}},
        {"flat: the nearest point between the ends", {0, 1, 0}, {4, 1, 0}, {1, 1.5f, 3}, {1, 1.5f, 0}},
        {"flat, beyond an end", {0, 1, 0}, {4, 1, 0}, {6, 1, 0}, {4, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 point = Ladder::PullPoint(c.bottom, c.top, c.climber);
        EXPECT_NEAR(point.x, c.point.x, 1e-5f);
        EXPECT_NEAR(point.y, c.point.y, 1e-5f);
        EXPECT_NEAR(point.z, c.point.z, 1e-5f);
    }
}

TEST_F(RigTest, TheRigClimbsALadderWithItsWeaponsHidden) {
    MakeLadder(world(), Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, 6.0f, 1.0f));
    Step(100);  // past the jump lockout of the first fall
    // Being in the trigger is enough to set this flag; the weapons are put away only once the rig
    // has left the ground.
    EXPECT_TRUE(controller().climbladder);
    EXPECT_FALSE(rig.selector->hideweapons) << "standing on the ground at its foot";
    // The jump takes the rig off the ground, and the forward axis then carries it up.
    input->PressButton("Jump");
    input->SetAxis("Vertical", 1.0f);
    Step(60);
    EXPECT_TRUE(rig.selector->hideweapons);
    EXPECT_GT(Y(), 1.0f) << "up the ladder";
    EXPECT_NEAR(rig.root->GetTransform().Position().z, 1.0f, 0.2f) << "pulled onto the line";
    // The rig's own turning is switched off for the climb.
    EXPECT_FALSE(rig.root->GetComponent<playerrotate>()->IsEnabled());
}

TEST_F(RigTest, AReloadKeepsTheRigOffTheLadderAndTheRigDoesNotUndoIt) {
    MakeLadder(world(), Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, 6.0f, 1.0f));
    // Set before the steps, so the rig is already blocked when it settles inside the ladder's
    // trigger.
    controller().canclimb = false;  // a weapon reloading
    Step(100);
    input->PressButton("Jump");
    input->SetAxis("Vertical", 1.0f);
    Step(90);
    EXPECT_FALSE(controller().canclimb) << "grounded frames leave the weapon's block alone";
    EXPECT_FALSE(rig.selector->hideweapons);
    EXPECT_LT(Y(), 1.5f) << "jumps, but does not climb";
}

TEST_F(RigTest, WalkingIntoALooseCratePushesItButNotAFixedOne) {
    rig.root->AddComponent<pushbodies>();
    Ref<GameObject> crate = world().CreateObject("Crate");
    // The 1 m crate rests on the floor with its near face 1 m ahead of the rig.
    crate->GetTransform().SetPosition(Vector3(0.0f, 0.5f, 1.5f));
    crate->AddComponent<BoxCollider>(Vector3(1.0f));
    Rigidbody* body = crate->AddComponent<Rigidbody>();
    // Kinematic first, so one walk covers both cases: the rig is already against the crate when
    // the body is released below.
    body->SetKinematic(true);
    input->SetAxis("Vertical", 1.0f);
    Step(20);
    EXPECT_FLOAT_EQ(body->Velocity().z, 0.0f) << "a kinematic body is not pushed";
    body->SetKinematic(false);
    Step(3);
    EXPECT_GT(body->Velocity().z, 0.0f) << "set moving along the walk";
}

TEST_F(RigTest, TheWeaponsLagBehindATurnAndSettleBack) {
    // The sway component has to wake with both rotators already linked, so they are set inside the
    // construction.
    world().BeginConstruction();
    Ref<GameObject> holder = world().CreateObject("WeaponHolder", &rig.camera->GetTransform());
    gunSpring* sway = holder->AddComponent<gunSpring>();
    sway->yrotator = Ref<Transform>(&rig.root->GetTransform());
    sway->xrotator = Ref<Transform>(&rig.camera->GetTransform());
    world().EndConstruction();
    Step(2);
    input->SetAxis("Mouse X", 30.0f);
    Step(5);
    EXPECT_NE(sway->yposition, 0.0f);
    EXPECT_LE(std::abs(sway->yposition), gunSpring::LIMIT);
    input->SetAxis("Mouse X", 0.0f);
    // Five seconds without mouse movement must bring the offset to exactly zero, not merely close
    // to it.
    Step(5 * 60);
    EXPECT_FLOAT_EQ(sway->yposition, 0.0f) << "at rest again";
    const Vector3 angles = EulerAngles(holder->GetTransform().localRotation);
    // An angle just below zero may read as nearly 360, so the difference is taken around the
    // circle.
    EXPECT_NEAR(Mathf::DeltaAngle(angles.y, 0.0f), 0.0f, 1e-3f);
}

}  // namespace
