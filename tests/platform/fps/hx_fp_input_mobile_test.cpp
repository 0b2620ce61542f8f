// The touch-input bridge: the rig's axes become the player's move and look input, its buttons tries of the
// player's activities, and nothing passes while gameplay input is off.

#include "platform/fps/hx_fp_input_mobile.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "fps_level_fixture.h"

namespace {

// Each test sets the rig, runs a frame so that the bridge reads it, and then looks at the player's
// values and activities.
class FPInputMobileTest : public FpsLevelTest {
protected:
    hx_FPInputMobile* Bridge() { return player->GetComponent<hx_FPInputMobile>(); }
};

TEST_F(FPInputMobileTest, AxesBecomeTheMoveVectorAndTheLookTimesItsSensitivity) {
    // Different factors and different axis values would expose swapped axes: 1 × 2 = 2 and 2 × 3 =
    // 6. The move vector must pass through unscaled.
    Bridge()->MouseLookSensitivity = Vector2(2.0f, 3.0f);
    rig->SetAxis("Horizontal", -0.5f);
    rig->SetAxis("Vertical", 0.25f);
    rig->SetAxis("Mouse X", 1.0f);
    rig->SetAxis("Mouse Y", 2.0f);
    Run(1);
    EXPECT_EQ(player->InputMoveVector.Get(), Vector2(-0.5f, 0.25f));
    EXPECT_EQ(player->InputRawLook.Get(), Vector2(2.0f, 6.0f));
}

TEST_F(FPInputMobileTest, HeldButtonsHoldTheirActivitiesAndPressedOnesTryOnce) {
    struct Case {
        const char* button;
        // A pointer to member lets one table name the activities; it is applied to the fixture's
        // player in the loop.
        hx_Activity hx_PlayerEventHandler::*activity;
        bool endsOnRelease;  // held buttons stop their activity when let go; pressed ones do not
    };
    const Case cases[] = {
        {"Crouch", &hx_PlayerEventHandler::Crouch, true},  {"Run", &hx_PlayerEventHandler::Run, true},
        {"Attack", &hx_PlayerEventHandler::Attack, true},  {"Zoom", &hx_PlayerEventHandler::Zoom, true},
        {"Reload", &hx_PlayerEventHandler::Reload, false}, {"Jump", &hx_PlayerEventHandler::Jump, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        hx_Activity& activity = player->*c.activity;
        rig->PressButton(c.button);
        Run(1);
        EXPECT_TRUE(activity.Active());
        rig->ReleaseButton(c.button);
        Run(1);
        // After release, Crouch, Run, Attack and Zoom must be over, while Reload and Jump must
        // still be running.
        EXPECT_EQ(activity.Active(), !c.endsOnRelease);
        // Ends what a release does not end, so no activity is carried over to the next button.
        activity.Stop();
        RunSeconds(1.0f);  // a jump lands
    }
}

TEST_F(FPInputMobileTest, WithoutGameplayInputNothingPasses) {
    // Input is shut off before anything is pressed, so the checks are about input that never gets
    // through and not about stopping what already runs.
    player->InputAllowGameplay.Set(false);
    rig->SetAxis("Vertical", 1.0f);
    rig->SetAxis("Mouse X", 1.0f);
    rig->PressButton("Crouch");
    rig->PressButton("Jump");
    // The axes and buttons are still held at the checks, so the zeros cannot come from a released
    // rig.
    Run(2);
    EXPECT_EQ(player->InputMoveVector.Get(), Vector2(0.0f));
    EXPECT_EQ(player->InputRawLook.Get(), Vector2(0.0f));
    EXPECT_FALSE(player->Crouch.Active());
    EXPECT_FALSE(player->Jump.Active());
}

TEST_F(FPInputMobileTest, TheHorizontalLookSensitivityIsReadAndWritten) {
    // Zero is an accepted value: an axis of 1 × 0 leaves no horizontal look.
    Bridge()->SetHorizontalLookSensitivity(0.0f);
    EXPECT_FLOAT_EQ(Bridge()->HorizontalLookSensitivity(), 0.0f);
    rig->SetAxis("Mouse X", 1.0f);
    Run(1);
    EXPECT_FLOAT_EQ(player->InputRawLook.Get().x, 0.0f) << "a climbing player's look is held this way";

    // A refused value leaves the earlier setting in place, which is the 0 set above.
    Bridge()->SetHorizontalLookSensitivity(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(Bridge()->HorizontalLookSensitivity(), 0.0f);
    EXPECT_TRUE(device.Log().Contains("a non-finite look sensitivity was refused"));
}

}  // namespace
