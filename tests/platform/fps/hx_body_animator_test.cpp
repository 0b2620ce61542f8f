// The body animators: which player is the local first-person one, and the animator parameters each frame.

#include "platform/fps/hx_body_animator.h"

#include <gtest/gtest.h>

#include "fps_level_fixture.h"
#include "platform/engine/animator.h"
#include "platform/fps/hx_fp_body_animator.h"

namespace {

class BodyAnimatorTest : public FpsLevelTest {
protected:
    // Looks the animator up on each call from the player downwards, so the tests don't depend on
    // which child carries it.
    Animator* Body() { return player->GetComponentInChildren<Animator>(); }
};

TEST_F(BodyAnimatorTest, WakingMarksOnlyAFirstPersonHandlersPlayerAsLocal) {
    EXPECT_TRUE(player->IsLocalP);
    EXPECT_TRUE(player->IsFirstP);

    // The puppet has the same animator component but only the base event handler, not the
    // first-person one, so waking must leave both flags false.
    Ref<GameObject> puppet = GameObject::Create("puppet");
    hx_PlayerEventHandler* remote = puppet->AddComponent<hx_PlayerEventHandler>();
    puppet->AddComponent<hx_BodyAnimator>();
    EXPECT_FALSE(remote->IsLocalP);
    EXPECT_FALSE(remote->IsFirstP);
}

TEST_F(BodyAnimatorTest, ActivitiesAndValuesReachTheAnimatorParameters) {
    struct Case {
        const char* parameter;
        // A pointer to member, so that one loop can drive a different activity of each new puppet.
        hx_Activity hx_PlayerEventHandler::*activity;
    };
    const Case cases[] = {
        {hx_BodyAnimator::IS_CROUCHING, &hx_PlayerEventHandler::Crouch},
        {hx_BodyAnimator::IS_RUNNING, &hx_PlayerEventHandler::Run},
        {hx_BodyAnimator::IS_ATTACKING, &hx_PlayerEventHandler::Attack},
        {hx_BodyAnimator::IS_ZOOMING, &hx_PlayerEventHandler::Zoom},
        {hx_BodyAnimator::IS_RELOADING, &hx_PlayerEventHandler::Reload},
        {hx_BodyAnimator::IS_CLIMBING, &hx_PlayerEventHandler::Climb},
        {hx_BodyAnimator::IS_OUT_OF_CONTROL, &hx_PlayerEventHandler::OutOfControl},
    };
    // On a puppet without the input bridge, which would stop the held ones again; a remote player's relays
    // start them this way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        Ref<GameObject> puppet = GameObject::Create("puppet");
        hx_PlayerEventHandler* remote = puppet->AddComponent<hx_PlayerEventHandler>();
        Animator* animator = puppet->AddComponent<Animator>();
        puppet->AddComponent<hx_BodyAnimator>();
        (remote->*c.activity).Start();
        // The parameter is compared only after a frame has run, since the animator component
        // copies the activity's state over during its update and not at the call to Start.
        Run(1);
        EXPECT_TRUE(animator->GetBool(c.parameter));
        (remote->*c.activity).Stop();
        Run(1);
        EXPECT_FALSE(animator->GetBool(c.parameter));
        // Removes the puppet at once, so that only the current case's puppet is in the world when
        // the next frames run.
        world().DestroyImmediate(puppet.Get());
    }
}

TEST_F(BodyAnimatorTest, WalkingSetsTheForwardSpeedAndGrounded) {
    EXPECT_TRUE(Body()->GetBool(hx_BodyAnimator::IS_GROUNDED));
    // Full forward input with nothing sideways: after a second the forward speed should have
    // settled near 4, while the strafe value stays near 0.
    rig->SetAxis("Vertical", 1.0f);
    RunSeconds(1.0f);
    EXPECT_NEAR(Body()->GetFloat(hx_BodyAnimator::FORWARD), 4.0f, 0.2f);
    EXPECT_NEAR(Body()->GetFloat(hx_BodyAnimator::STRAFE), 0.0f, 0.05f);
    EXPECT_TRUE(Body()->GetBool(hx_BodyAnimator::IS_MOVING));
    EXPECT_EQ(Body()->GetInteger(hx_BodyAnimator::WEAPON_INDEX), 1) << "the pistol the player starts with";
    // Start without an argument means no weapon, so the index falls from 1 to 0. The index 0 is
    // therefore reserved for empty hands.
    player->SetWeapon.Start();  // put it away
    Run(2);
    EXPECT_EQ(Body()->GetInteger(hx_BodyAnimator::WEAPON_INDEX), 0);
}

}  // namespace
